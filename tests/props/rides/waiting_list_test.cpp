// The terminal's waiting-number dispenser as a child plays it: one tap, one ticket sliding out
// of the slot with its number on the display; a ticket saved while it slides lies outside on the
// next visit.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "props/rides/zov_waiting_list_generator.h"
#include "props/rides/zov_waiting_list_text.h"
#include "tests/props/rides/rides_location.h"

namespace {

using platform::Node;
using platform::SpriteMaskInteraction;

// Plays the number dispenser in its real location and checks it from outside: which tickets are
// active, where they lie, how they are masked, and which number the display shows. Each tap should
// move one ticket from inside the machine to the slot, and the dispenser names it in Dispensing()
// until the slide ends. The tests therefore tap, wait with Done() and only then look at the
// resting state. Revisit builds the location anew, so the dispenser pointer has to be fetched
// again after it, while the helpers look their nodes up on every call.
class WaitingListTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override { Find(); }
    void Find() {
        Open("ferla5_airport2");
        dispenser = Get<ZovWaitingListGenerator>("NumberDispenser");
        ASSERT_TRUE(dispenser);
    }
    Node* Ticket(int n) { return Prop("NumberDispenser/Parts/TicketPlace/WaitTicket" + std::to_string(n)); }
    // A ticket is masked to VisibleInsideMask while it belongs to the machine and to None once it
    // lies outside.
    SpriteMaskInteraction Mask(int n) {
        return Ticket(n)->Find("Parts/Paper")->GetComponent<platform::SpriteRenderer>()->maskInteraction();
    }
    // A display without a sprite gives an empty name, so a comparison fails with a message instead
    // of crashing on null.
    std::string Shown() {
        auto* display = Prop("NumberDispenser/Parts/Display")->GetComponent<platform::SpriteRenderer>();
        return display->sprite() ? display->sprite()->name() : std::string();
    }
    void Tap() { TapAt(Prop("NumberDispenser/TapArea")); }
    // The limit of 120 turns a slide that never ends into a failed assertion at the caller.
    bool Done() {
        return RunUntil([&] { return dispenser->Dispensing().empty(); }, 120);
    }

    ZovWaitingListGenerator* dispenser = nullptr;
};

TEST_F(WaitingListTest, EachTapSlidesOutTheNextNumberAndATapWhileOneSlidesOrWhenEmptyDoesNothing) {
    EXPECT_EQ(dispenser->TicketsLeft(), 5u);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_FALSE(Ticket(n)->activeSelf()) << "hidden in the machine";
        EXPECT_EQ(Mask(n), SpriteMaskInteraction::VisibleInsideMask);
    }
    Tap();
    EXPECT_EQ(Sounding("printer"), 1);
    EXPECT_EQ(dispenser->Dispensing(), "WaitTicket1");
    EXPECT_TRUE(Ticket(1)->activeSelf());
    EXPECT_TRUE(Ticket(1)->GetComponent<ZovObject>()->IsInAction);
    EXPECT_EQ(Shown(), "f5arp2_number1");
    // The slide runs from y 0 down to -1, so a value strictly between them shows that it has begun
    // but not finished.
    EXPECT_LT(Ticket(1)->localPosition().y, 0);
    EXPECT_GT(Ticket(1)->localPosition().y, -1.0f);

    Tap();
    EXPECT_EQ(Sounding("printer"), 1) << "silent while one slides";
    // The count drops when the slide starts, not when it ends: 5 minus the one under way is 4, and
    // the refused second tap takes nothing.
    EXPECT_EQ(dispenser->TicketsLeft(), 4u);
    ASSERT_TRUE(Done());
    EXPECT_NEAR(Ticket(1)->localPosition().y, -1.0f, 0.01f);
    EXPECT_FALSE(Ticket(1)->GetComponent<ZovObject>()->IsInAction);
    EXPECT_EQ(Mask(1), SpriteMaskInteraction::None);
    EXPECT_FALSE(Ticket(2)->activeSelf());

    for (int n = 2; n <= 5; ++n) {
        Run(60);
        Tap();
        EXPECT_EQ(Shown(), "f5arp2_number" + std::to_string(n));
        ASSERT_TRUE(Done());
    }
    EXPECT_EQ(dispenser->TicketsLeft(), 0u);
    // The last printer sound must have died away first, or the zero after the next tap would not
    // prove that an empty machine stays silent.
    Run(60);
    EXPECT_EQ(Sounding("printer"), 0);
    Tap();
    EXPECT_EQ(Sounding("printer"), 0) << "empty";
    EXPECT_TRUE(dispenser->Dispensing().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(WaitingListTest, ATicketSavedWhileSlidingLiesOutsideNextVisitAndADispensedOneIsBackInside) {
    Tap();
    Run(10);
    // The save has to fall within the slide, because the record holds the name of the ticket that
    // is moving.
    EXPECT_EQ(dispenser->ComponentSave(nullptr, nullptr, false), "{\"m_animating\":\"WaitTicket1\"}");
    Revisit("ferla5_airport2");
    dispenser = Get<ZovWaitingListGenerator>("NumberDispenser");
    EXPECT_TRUE(dispenser->Dispensing().empty());
    // The restored ticket counts as given out and lies at its end position unmasked, yet nothing
    // is dispensing, so the slide is completed rather than resumed.
    EXPECT_EQ(dispenser->TicketsLeft(), 4u);
    EXPECT_TRUE(Ticket(1)->activeSelf());
    EXPECT_NEAR(Ticket(1)->localPosition().y, -1.0f, 1e-4);
    EXPECT_EQ(Mask(1), SpriteMaskInteraction::None);
    EXPECT_FALSE(Ticket(2)->activeSelf());

    // Dispensed and left in the tray, it is hidden in the machine again on the next build.
    Revisit("ferla5_airport2");
    dispenser = Get<ZovWaitingListGenerator>("NumberDispenser");
    EXPECT_EQ(dispenser->TicketsLeft(), 5u);
    EXPECT_FALSE(Ticket(1)->activeSelf());
    Tap();
    EXPECT_EQ(dispenser->Dispensing(), "WaitTicket1");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(WaitingListTest, ARecordThatDoesNotLoadKeepsTheStateAndLogs) {
    const int before = log.Count(platform::LogLevel::Warning);
    // The closing brace is missing, so the text does not parse; that costs exactly one warning and
    // leaves all five tickets inside.
    dispenser->ComponentJsonRead("{\"m_animating\": 3", nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), before + 1);
    dispenser->OnStartGame();
    EXPECT_EQ(dispenser->TicketsLeft(), 5u);
    EXPECT_FALSE(Ticket(1)->activeSelf());
    // Ticket 3 is named out of turn on purpose: only that one goes outside, leaving 4, so the
    // count does not follow from the ticket's number.
    dispenser->ComponentJsonRead("{\"m_animating\":\"WaitTicket3\"}", nullptr);
    dispenser->OnStartGame();
    EXPECT_TRUE(Ticket(3)->activeSelf()) << "a good record is applied";
    EXPECT_EQ(dispenser->TicketsLeft(), 4u);
}

}  // namespace

// The terminal's check-in as a child plays it: a ticket dropped into the machine slides in and
// comes out stamped, and only a stamped ticket goes into the cutter, which drops a torn half.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "props/rides/zov_airport_ticket.h"
#include "tests/props/rides/rides_location.h"

namespace {

using platform::Node;
using platform::SpriteMaskInteraction;

class AirportTicketTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override { Find(); }
    // Looks the ticket up wherever it hangs, since it changes parent during play. The location has
    // to be open already.
    void Find() {
        ticketNode = Anywhere("f5arp2Ticket1");
        ASSERT_TRUE(ticketNode);
        ticket = ticketNode->GetComponent<ZovAirportTicket>();
        ASSERT_TRUE(ticket);
    }
    // Hides the base class's Open, so the location name is written in one place for the tests
    // below.
    void Open() { RidesLocationTest::Open("ferla5_airport2"); }
    // Drops at the place's world position as a finger would, so the place itself decides whether
    // to take the ticket.
    void DropInto(const std::string& place) {
        Node* p = Prop(place);
        ASSERT_TRUE(p);
        DragTo(ticketNode, p->position().x, p->position().y);
    }
    // Gives an empty name when there is no renderer or no sprite, which is how a blank machine
    // screen is recognised.
    std::string Sprite(const std::string& path) {
        auto* r = Prop(path)->GetComponent<platform::SpriteRenderer>();
        return r && r->sprite() ? r->sprite()->name() : std::string();
    }
    // The torn half: a paper with a face but no ticket of its own, named by the scene's counter.
    Node* Half() {
        Node* found = nullptr;
        // The lambda calls itself, which needs a named std::function captured by reference. The
        // whole scene is walked because the half leaves the tray it is made in; with several
        // matches the last one wins, and with none the result stays null.
        std::function<void(Node*)> walk = [&](Node* n) {
            if (n->GetComponent<ZovObject>() && !n->GetComponent<ZovAirportTicket>() && n->Find("Parts/Face")) found = n;
            for (const auto& c : n->children()) walk(c.Get());
        };
        for (Node* root : app.scenes().activeScene()->GetRootGameObjects()) walk(root);
        return found;
    }
    static std::string ParentName(Node* n) { return n && n->parent() ? n->parent()->name() : std::string(); }
    std::string ParentName() { return ticketNode && ticketNode->parent() ? ticketNode->parent()->name() : std::string(); }
    bool MaskOn(const std::string& path) { return Prop(path)->GetComponent<platform::SpriteMask>()->enabled(); }
    SpriteMaskInteraction Masked() {
        return ticketNode->Find("Parts/Face")->GetComponent<platform::SpriteRenderer>()->maskInteraction();
    }
    // Both pointers are taken again after the reload and may end up null, so a test has to assert
    // the ticket before using it.
    void Revisit() {
        RidesLocationTest::Revisit("ferla5_airport2");
        ticketNode = Anywhere("f5arp2Ticket1");
        ticket = ticketNode ? ticketNode->GetComponent<ZovAirportTicket>() : nullptr;
    }

    static constexpr const char* kMachinePlace = "CheckInMachine/Parts/AirportTicketMachinePlace";
    static constexpr const char* kCutterPlace = "TicketCutter/Parts/AirportTicketCutterPlace";
    Node* ticketNode = nullptr;
    ZovAirportTicket* ticket = nullptr;
};

// The location opens before the fixture looks the ticket up.
class AirportTicketLocation : public AirportTicketTest {
protected:
    void SetUp() override {
        Open();
        AirportTicketTest::SetUp();
    }
};

TEST_F(AirportTicketLocation, ATicketIsCheckedInStampedAndOnlyThenCutIntoAHalf) {
    EXPECT_FALSE(MaskOn("CheckInMachine/Parts/EntryMask"));
    EXPECT_FALSE(MaskOn("CheckInMachine/Parts/ExitMask"));
    // The cutter is tried first with a plain ticket. It must stay out of the cutter's place, and
    // the machine must not start either.
    DropInto(kCutterPlace);
    EXPECT_FALSE(ticket->IsBeingCut()) << "not stamped: the cutter does not take it";
    EXPECT_NE(ParentName(), "AirportTicketCutterPlace");
    EXPECT_EQ(Sounding("machine_ticket_in"), 0);

    DropInto(kMachinePlace);
    ASSERT_TRUE(ticket->IsAnimating());
    EXPECT_EQ(ParentName(), "AirportTicketMachinePlace");
    // The ticket is marked as in action for the whole pass through the machine and released only
    // when it has come out.
    EXPECT_TRUE(ticketNode->GetComponent<ZovObject>()->IsInAction);
    EXPECT_EQ(Sprite("CheckInMachine/Parts/Screen"), "f5arp2_screen_checking");
    EXPECT_TRUE(MaskOn("CheckInMachine/Parts/EntryMask"));
    EXPECT_EQ(Masked(), SpriteMaskInteraction::VisibleInsideMask);
    // The stamp falls in the middle of the animation. At that moment the screen changes to ok and
    // the masks swap, so the ticket vanishes at the entry and appears at the exit.
    ASSERT_TRUE(RunUntil([&] { return ticket->IsChecked(); }, 200));
    EXPECT_EQ(Sprite("CheckInMachine/Parts/Screen"), "f5arp2_screen_ok");
    EXPECT_FALSE(MaskOn("CheckInMachine/Parts/EntryMask"));
    EXPECT_TRUE(MaskOn("CheckInMachine/Parts/ExitMask"));
    EXPECT_EQ(Sounding("cling"), 1);
    ASSERT_TRUE(RunUntil([&] { return !ticket->IsAnimating(); }, 100));
    EXPECT_EQ(ticketNode->Find("Parts/Face")->GetComponent<platform::SpriteRenderer>()->sprite()->name(),
              "f5arp2_ticket_stamped");
    // It comes to rest 0.55 below the machine's place, free of the mask again so that it can be
    // seen and dragged anywhere.
    EXPECT_NEAR(ticketNode->localPosition().x, 0, 1e-3);
    EXPECT_NEAR(ticketNode->localPosition().y, -0.55f, 0.03f);
    EXPECT_EQ(Masked(), SpriteMaskInteraction::None);
    EXPECT_FALSE(ticketNode->GetComponent<ZovObject>()->IsInAction);
    EXPECT_EQ(Sprite("CheckInMachine/Parts/Screen"), "");
    EXPECT_FALSE(MaskOn("CheckInMachine/Parts/ExitMask"));

    DropInto(kCutterPlace);
    ASSERT_TRUE(ticket->IsBeingCut());
    EXPECT_TRUE(MaskOn("TicketCutter/Parts/CutMask"));
    // Kept from before the cut, because the wait below watches the ticket's own Trashed flag.
    auto* paper = ticketNode->GetComponent<ZovObject>();
    ASSERT_TRUE(RunUntil([&] { return paper->Trashed; }, 200));
    Run(30);
    EXPECT_FALSE(MaskOn("TicketCutter/Parts/CutMask"));
    // Made in the tray and let go there.
    Node* half = Half();
    ASSERT_TRUE(half) << "a torn half";
    // A half that was still a child of the tray would not have been let go.
    EXPECT_NE(ParentName(half), "HalfTicketTray");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(AirportTicketLocation, ASaveInsideTheCheckInMachineReloadsStampedWhereItComesOut) {
    DropInto(kMachinePlace);
    ASSERT_TRUE(ticket->IsAnimating());
    // Far enough to be inside the machine but short of the stamp, which the next assert confirms.
    Run(20);
    ASSERT_FALSE(ticket->IsChecked());
    Revisit();
    ASSERT_TRUE(ticket);
    EXPECT_TRUE(ticket->IsChecked());
    EXPECT_FALSE(ticket->IsAnimating());
    EXPECT_EQ(ParentName(), "AirportTicketMachinePlace");
    // The tolerance is tighter than after the animated run, since loading places the ticket
    // directly instead of ending a tween. Its tilt has to be cleared as well.
    EXPECT_NEAR(ticketNode->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(ticketNode->localPosition().y, -0.55f, 1e-4);
    EXPECT_NEAR(ticketNode->Find("Parts")->localEulerAngles().z, 0, 1e-3);
    EXPECT_EQ(ticketNode->Find("Parts/Face")->GetComponent<platform::SpriteRenderer>()->sprite()->name(),
              "f5arp2_ticket_stamped");
}

TEST_F(AirportTicketLocation, ASceneChangeWhileATicketIsCutTrashesItAtOnce) {
    // Stamps the ticket through its saved record, which saves a whole run through the machine.
    ticket->ComponentJsonRead("{\"m_checked\":1}", nullptr);
    ASSERT_TRUE(ticket->IsChecked());
    DropInto(kCutterPlace);
    ASSERT_TRUE(ticket->IsBeingCut());
    // What leaving the location does before it saves.
    game->SaveBeforeLeaving();
    EXPECT_TRUE(ticketNode->GetComponent<ZovObject>()->Trashed) << "at once";
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferla5_airport2"));
    Run(30);
    ticketNode = Anywhere("f5arp2Ticket1");
    // A location's own prop thrown away is brought back home, plain, and not in the cutter.
    ASSERT_TRUE(ticketNode);
    EXPECT_EQ(ParentName(), "CounterSurfaceCol");
    EXPECT_FALSE(ticketNode->GetComponent<ZovAirportTicket>()->IsBeingCut());
    // The second ticket was not touched, so throwing away the first must not cost the location the
    // other one.
    EXPECT_TRUE(Anywhere("f5arp2Ticket2"));
}

TEST_F(AirportTicketLocation, ARecordThatDoesNotLoadKeepsTheTicketPlainAndLogs) {
    // Counted before the read, so warnings from opening the location do not matter and exactly one
    // new one is expected.
    const int before = log.Count(platform::LogLevel::Warning);
    ticket->ComponentJsonRead("{\"m_checked\":", nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), before + 1);
    EXPECT_FALSE(ticket->IsChecked());
    EXPECT_EQ(ticket->ComponentSave(nullptr, nullptr, false), "{\"m_checked\":0}");
    // A valid record with 0 also leaves the ticket plain, so it is the value that stamps it and
    // not just a record that loads.
    ticket->ComponentJsonRead("{\"m_checked\":0}", nullptr);
    EXPECT_FALSE(ticket->IsChecked());
}

}  // namespace

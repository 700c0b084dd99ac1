// The airport apron as a child plays it: each tower button sends its truck to the plane, the
// lamps light as the services finish, and take-off flies the plane out and back; the plane keeps
// the colour it is painted.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/particles/particle_system.h"
#include "props/general/doors/zov_door.h"
#include "props/rides/zov_airplane.h"
#include "props/rides/zov_airplane_fuel_truck.h"
#include "props/rides/zov_airplane_luggage_truck.h"
#include "props/rides/zov_tower_control.h"
#include "tests/props/rides/rides_location.h"
#include "tests/support/tween_ids.h"

namespace {

using platform::Color;
using platform::Node;

class AirportApronTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override { Find(); }
    // Opens the location and fetches every pointer anew. A test can call it again midway to get an
    // apron on which nothing is done, and pointers taken from the earlier one must not be used
    // after that.
    void Find() {
        Open("ferla5_airport1");
        tower = Get<ZovTowerControl>("Tower");
        plane = Get<ZovAirplane>("Airplane");
        fuel = Get<ZovAirplaneFuelTruck>("FuelTruck");
        luggage = Get<ZovAirplaneLuggageTruck>("LuggageTruck");
        ASSERT_TRUE(tower && plane && fuel && luggage);
    }
    void Press(const char* button) { TapAt(Prop(std::string("Tower/") + button)); }
    bool Lit(const char* lamp) { return Prop(std::string("Tower/Parts/") + lamp)->activeSelf(); }
    // Refuelling needs two touches: the button sends the truck, and the tap counts only once it
    // has parked. The wait ends when the truck is no longer busy, which is later than IsDone. A
    // failed assert leaves only this helper, not the test that called it.
    void Refuel() {
        Press("FuelButton");
        ASSERT_TRUE(RunUntil([&] { return fuel->CanTap(); }));
        TapAt(Prop("FuelTruck/FuelTap"));
        ASSERT_TRUE(RunUntil([&] { return !fuel->IsBusy(); }));
    }
    // The luggage run needs no second touch, so waiting for the truck to be free again is enough.
    void Load() {
        Press("LuggageButton");
        ASSERT_TRUE(RunUntil([&] { return !luggage->IsBusy(); }));
    }
    // The plane's own record as text, taken without going through a saved game.
    static std::string Saved(ZovAirplane* p) { return p->ComponentSave(nullptr, nullptr, false); }

    ZovTowerControl* tower = nullptr;
    ZovAirplane* plane = nullptr;
    ZovAirplaneFuelTruck* fuel = nullptr;
    ZovAirplaneLuggageTruck* luggage = nullptr;
};

// Tween ids are plain strings shared between code and scene data, so a renamed id would show only
// when it is played. Checking the lists here finds it at load.
TEST_F(AirportApronTest, EveryTweenIdTheApronPlaysIsAuthoredOnItsObject) {
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("Tower"), {"tw_indicatorshow", "tw_indicatorhide"}));
    EXPECT_TRUE(testing_support::HasTweenIds(
        Prop("Airplane"), {"tw_startengine", "tw_takeoff", "tw_landing", "tw_openCarousel", "tw_closeCarousel"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("FuelTruck"), {"tw_idle", "tw_start", "tw_normalize", "tw_lighton",
                                                                 "tw_lightoff", "tw_fillFuel", "tw_hide"}));
    EXPECT_TRUE(testing_support::HasTweenIds(Prop("LuggageTruck"),
                                             {"tw_idle", "tw_start", "tw_normalize", "tw_luggage", "tw_hide"}));
    // Any line at warning level or above fails the test with its own text, which tells more than a
    // count would.
    for (const auto& line : log.lines())
        if (line.level >= platform::LogLevel::Warning) ADD_FAILURE() << line.text;
}

TEST_F(AirportApronTest, TheFuelTruckRefuelsOnlyOnceParkedAndItsLampLightsWhenItHasDrivenAway) {
    Press("FuelButton");
    EXPECT_TRUE(fuel->IsBusy());
    EXPECT_EQ(Sounding("button"), 1);
    // Gives the first button sound time to end, so the zero below speaks for the second press
    // alone.
    Run(30);
    Press("FuelButton");
    EXPECT_EQ(Sounding("button"), 0) << "a busy task's button is silent";
    TapAt(Prop("FuelTruck/FuelTap"));
    EXPECT_EQ(Sounding("conveyor"), 0) << "not parked yet";

    ASSERT_TRUE(RunUntil([&] { return fuel->CanTap(); }));
    // The latch on the plane shows only while the truck can serve it: it is on once the truck has
    // parked and off again when the fuelling is done.
    EXPECT_TRUE(Prop("Airplane/Parts/FuelLatch")->GetComponent<platform::SpriteRenderer>()->enabled());
    EXPECT_TRUE(fuel->Tweener()->IsTweenPlaying("tw_lighton"));
    TapAt(Prop("FuelTruck/FuelTap"));
    EXPECT_FALSE(fuel->CanTap());
    EXPECT_EQ(Sounding("conveyor"), 1);
    EXPECT_TRUE(fuel->Tweener()->IsTweenPlaying("tw_fillFuel"));
    // A second tap during the fuelling must not start another conveyor sound; CanTap has already
    // gone false with the first one.
    TapAt(Prop("FuelTruck/FuelTap"));
    EXPECT_EQ(Sounding("conveyor"), 1) << "once per run";

    // IsDone comes before the end of IsBusy. Between the two the truck is still driving off, and
    // the lamp has to stay dark until it has left.
    ASSERT_TRUE(RunUntil([&] { return fuel->IsDone(); }));
    EXPECT_EQ(Sounding("conveyor"), 0);
    EXPECT_FALSE(Prop("Airplane/Parts/FuelLatch")->GetComponent<platform::SpriteRenderer>()->enabled());
    EXPECT_FALSE(Lit("FuelLamp")) << "it reports once it is gone";
    ASSERT_TRUE(RunUntil([&] { return !fuel->IsBusy(); }));
    EXPECT_TRUE(Lit("FuelLamp"));
    EXPECT_EQ(Sounding("cling"), 1);
    EXPECT_NEAR(Prop("FuelTruck")->localPosition().x, fuel->m_startPos.x, 1e-3);
    // Lets the cling and the drive end before the button is tried again, so a new run or a new
    // button sound could not be mistaken for an old one.
    Run(60);
    Press("FuelButton");
    EXPECT_FALSE(fuel->IsBusy()) << "a done task does not run again";
    EXPECT_EQ(Sounding("button"), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(AirportApronTest, TheLuggageGoesIntoTheHatchAndIsBackInItsPlaceAfterTheRun) {
    // The parent, the sibling index and the positions are noted before the run, because the
    // luggage group is moved to another parent on the way and has to come back exactly.
    Node* group = Prop("LuggageTruck/Parts/Luggage");
    Node* parent = group->parent();
    const int sibling = group->GetSiblingIndex();
    const platform::Vector3 at = group->localPosition();
    const platform::Vector3 bag = Prop("LuggageTruck/Parts/Luggage/Bag2")->localPosition();
    Press("LuggageButton");
    // The group now hangs under the plane's carousel as its first child, so it moves and is drawn
    // with the plane's parts.
    ASSERT_TRUE(RunUntil([&] { return group->parent() == plane->m_carousel.Get(); }));
    EXPECT_EQ(group->GetSiblingIndex(), 0);
    // The group is already back under the truck at this point, but its bags are hidden, since they
    // were delivered. They show again only when the truck is free for another visit.
    ASSERT_TRUE(RunUntil([&] { return luggage->IsDone(); }));
    EXPECT_EQ(group->parent(), parent);
    EXPECT_EQ(group->GetSiblingIndex(), sibling);
    EXPECT_FALSE(group->Find("Bag2")->activeSelf()) << "delivered";
    ASSERT_TRUE(RunUntil([&] { return !luggage->IsBusy(); }));
    EXPECT_TRUE(Lit("LuggageLamp"));
    Node* bag2 = group->Find("Bag2");
    EXPECT_TRUE(bag2->activeSelf());
    EXPECT_NEAR(bag2->localPosition().x, bag.x, 1e-4);
    EXPECT_NEAR(bag2->localPosition().y, bag.y, 1e-4);
    EXPECT_NEAR(group->localPosition().x, at.x, 1e-4);
    EXPECT_NEAR(group->localPosition().y, at.y, 1e-4);
    EXPECT_FALSE(tower->AllTaskDone()) << "the fuel is still to come";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(AirportApronTest, EachReportLightsTheDoneLampsWithOneClingEachAndAllDoneShowsTheReadySign) {
    EXPECT_FALSE(Lit("FuelLamp") || Lit("LuggageLamp"));
    fuel->OnDoneTask();
    luggage->OnDoneTask();
    // The tower is called with the fuel truck alone, yet both lamps are expected to light. The
    // check goes over all tasks and not just the one that is passed in.
    tower->OnTaskDoneCheck(fuel);
    Run(1);
    EXPECT_TRUE(Lit("FuelLamp") && Lit("LuggageLamp"));
    EXPECT_EQ(Sounding("cling"), 2);
    EXPECT_TRUE(tower->AllTaskDone());
    EXPECT_TRUE(Prop("Tower/Parts/Ready")->activeSelf());
    EXPECT_FALSE(Prop("Tower/Parts/Unready")->activeSelf());
    EXPECT_TRUE(tower->Tweener()->IsTweenPlaying("tw_indicatorshow"));
    // The first two clings have to fade out before the second check, as the zero below would
    // otherwise count them.
    Run(60);
    tower->OnTaskDoneCheck(luggage);
    Run(1);
    EXPECT_EQ(Sounding("cling"), 0) << "lit lamps stay lit silently";

    // An entry without its task is skipped at set-up, its button does nothing and it keeps the
    // tower from being ready.
    Find();
    // Entry 1 is the luggage task. With its pointer cleared the button has nothing to start, and
    // the fuel alone cannot make the tower ready because an empty entry counts as not done.
    tower->m_tasks[1].m_simpleTask = nullptr;
    Press("LuggageButton");
    EXPECT_FALSE(luggage->IsBusy());
    EXPECT_EQ(Sounding("button"), 0);
    fuel->OnDoneTask();
    tower->OnTaskDoneCheck(fuel);
    EXPECT_FALSE(tower->AllTaskDone());
    EXPECT_FALSE(Prop("Tower/Parts/Ready")->activeSelf());
}

TEST_F(AirportApronTest, TakeOffWaitsForEveryServiceAndFliesThePlaneOutAndBackAgainAndAgain) {
    // The button is tried with no service done, with the fuel alone and with both, so each missing
    // service is shown to hold the plane back.
    Press("TakeOffButton");
    EXPECT_FALSE(tower->PlaneIsFlying()) << "nothing is done yet";
    Refuel();
    Press("TakeOffButton");
    EXPECT_FALSE(tower->PlaneIsFlying());
    Load();
    ASSERT_TRUE(tower->AllTaskDone());

    // Records the plane's tweens in the order in which they start. It begins after the services
    // are done, so only the flight is in the list.
    Trace("plane", [&] { return plane->Tweener(); });
    Press("TakeOffButton");
    EXPECT_TRUE(tower->PlaneIsFlying());
    auto* door = Get<ZovDoor>("Airplane");
    EXPECT_TRUE(door->IsBusy());
    EXPECT_EQ(Sounding("plane_start"), 1);
    // Far enough into the departure for the second press to fall within the flight. If that press
    // were taken, the trace would hold a tween twice.
    Run(90);
    Press("TakeOffButton");
    ASSERT_TRUE(RunUntil([&] { return !tower->PlaneIsFlying(); }));
    // The passenger door shuts first; a press while it flies starts nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"plane+tw_close", "plane+tw_startengine", "plane+tw_takeoff",
                                               "plane+tw_landing"}));
    EXPECT_FALSE(door->IsBusy());
    EXPECT_NEAR(Prop("Airplane")->localPosition().x, plane->m_startPos.x, 1e-3);
    EXPECT_NEAR(Prop("Airplane")->localPosition().y, plane->m_startPos.y, 1e-3);
    // The tasks are not reset by landing, so the plane can leave again without new fuel or
    // luggage.
    Press("TakeOffButton");
    EXPECT_TRUE(tower->PlaneIsFlying()) << "the services stay done";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(AirportApronTest, ARepaintTintsThePartsAndPuffsAGradientOfItsColour) {
    // The channels differ from each other so that a mix-up would show, and blue is already at its
    // limit to test the lighter shade there.
    const Color c{0.5f, 0.25f, 1.0f, 1.0f};
    Node* tool = Prop("Tower/Parts");
    // The point is in the tool's local space: the spray is expected under the tool at exactly 0.7,
    // 0.6.
    plane->ChangeColor(c, {0.7f, 0.6f}, tool);
    EXPECT_EQ(Sounding("puff"), 1);
    for (const char* part : {"Body", "Tail", "Wing"})
        EXPECT_EQ(Prop(std::string("Airplane/Parts/") + part)->GetComponent<platform::SpriteRenderer>()->color(), c) << part;
    EXPECT_NE(Prop("Airplane/Parts/Nose")->GetComponent<platform::SpriteRenderer>()->color(), c);

    platform::ParticleSystem* spray = nullptr;
    // The loop keeps the last system it finds. Passing true takes in inactive nodes, so the puff
    // is found whether or not it is active.
    for (platform::ParticleSystem* p : tool->GetComponentsInChildren<platform::ParticleSystem>(true)) spray = p;
    ASSERT_TRUE(spray) << "the puff plays under the tool";
    EXPECT_NEAR(spray->node()->localPosition().x, 0.7f, 1e-5);
    EXPECT_NEAR(spray->node()->localPosition().y, 0.6f, 1e-5);
    const platform::Gradient& g = spray->main().startColor.gradientMax;
    ASSERT_EQ(g.colorKeys().size(), 2u);
    // The dark key is the colour times 0.8: 0.5 gives 0.4, 0.25 gives 0.2 and 1.0 gives 0.8. The
    // light key goes a fifth of the way to white: 0.5 gives 0.6, 0.25 gives 0.4, and 1.0 stays
    // 1.0.
    const Color dark = g.colorKeys()[0].color, light = g.colorKeys()[1].color;
    EXPECT_NEAR(dark.r, 0.4f, 1e-5);
    EXPECT_NEAR(dark.g, 0.2f, 1e-5);
    EXPECT_NEAR(dark.b, 0.8f, 1e-5);
    EXPECT_NEAR(light.r, 0.6f, 1e-5);
    EXPECT_NEAR(light.g, 0.4f, 1e-5);
    EXPECT_NEAR(light.b, 1.0f, 1e-5);
    for (const auto& a : g.alphaKeys()) EXPECT_FLOAT_EQ(a.alpha, 1.0f);
    // The tint has to reach the sub-emitters too, or part of the puff would keep its authored
    // colour. Slots without a system are passed over.
    for (int i = 0; i < spray->subEmitters().subEmittersCount(); ++i) {
        if (auto* sub = spray->subEmitters().GetSubEmitterSystem(i)) {
            EXPECT_EQ(sub->main().startColor.gradientMax.colorKeys().size(), 2u);
        }
    }
}

TEST_F(AirportApronTest, ASprayCanCarriedOverThePlaneRepaintsIt) {
    Node* can = Anywhere("f5arp1SprayPink");
    ASSERT_TRUE(can);
    Node* body = Prop("Airplane/AirplaneColliderPartBody");
    ASSERT_TRUE(body);
    // Uses the real drag path instead of calling ChangeColor, so the collider on the body and the
    // can's own colour are tested with it.
    DragTo(can, body->position().x, body->position().y);
    const Color pink = Prop("Airplane/Parts/Body")->GetComponent<platform::SpriteRenderer>()->color();
    // The can's pink is EC407A, about 0.925, 0.251 and 0.478. The tolerance of 0.01 allows between
    // two and three steps of a byte channel.
    EXPECT_NEAR(pink.r, 0xEC / 255.0f, 0.01f);
    EXPECT_NEAR(pink.g, 0x40 / 255.0f, 0.01f);
    EXPECT_NEAR(pink.b, 0x7A / 255.0f, 0.01f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(AirportApronTest, ThePlaneColourRoundTripsWithItsAlphaAndBadTextKeepsTheColourItHas) {
    // Each channel is written as a byte in hex: 0.2 is 51 or 33, 0.4 is 102 or 66, 0.6 is 153 or
    // 99.
    plane->ChangeColor({0.2f, 0.4f, 0.6f, 0.5f}, {0, 0}, Prop("Tower"));
    EXPECT_EQ(Saved(plane), R"({"m_colorHex":"33669980"})") << "alpha 127.5 goes to the even 128";

    struct Case {
        const char* text;
        Color expected;
        bool warns;
    };
    const Color painted = plane->m_planeColor;
    // Six digits mean full alpha and eight carry their own, with a leading # or 0x accepted. Four
    // digits, a letter that is not hex, a missing field and text that is not JSON each leave the
    // colour alone and warn.
    const Case cases[] = {
        {R"({"m_colorHex":"#336699"})", {0.2f, 0.4f, 0.6f, 1.0f}, false},
        {R"({"m_colorHex":"0x33669980"})", {0.2f, 0.4f, 0.6f, 128 / 255.0f}, false},
        {R"({"m_colorHex":"3366"})", painted, true},
        {R"({"m_colorHex":"33669G"})", painted, true},
        {R"({})", painted, true},
        {"not a record", painted, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case starts from the same paint, so a colour read by an earlier row cannot pass
        // for one that was kept. The log is cleared after the repaint and counts only what the
        // read adds.
        plane->ChangeColor(painted, {0, 0}, Prop("Tower"));
        log.Clear();
        // Put out of place on purpose: reading a record has to park the plane at its start
        // position, even when the colour text is refused.
        Prop("Airplane")->SetLocalPosition({9, 9, 0});
        plane->ComponentJsonRead(c.text, nullptr);
        EXPECT_NEAR(plane->m_planeColor.r, c.expected.r, 1e-6);
        EXPECT_NEAR(plane->m_planeColor.a, c.expected.a, 1e-6);
        EXPECT_EQ(Prop("Airplane/Parts/Body")->GetComponent<platform::SpriteRenderer>()->color(), plane->m_planeColor);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) > 0, c.warns);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        EXPECT_NEAR(Prop("Airplane")->localPosition().x, plane->m_startPos.x, 1e-5) << "found parked";
    }

    // A repainted plane keeps its colour on the next visit.
    plane->ChangeColor({1.0f, 0.0f, 0.0f, 1.0f}, {0, 0}, Prop("Tower"));
    Revisit("ferla5_airport1");
    // The revisit loads the location anew, so the plane is looked up again instead of using the
    // fixture's earlier pointer.
    auto* again = Get<ZovAirplane>("Airplane");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->m_planeColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(Prop("Airplane/Parts/Tail")->GetComponent<platform::SpriteRenderer>()->color(), (Color{1, 0, 0, 1}));
}

}  // namespace

// The terminal's baggage belt and X-ray scanner as a child plays them: the light buttons start and
// pause the belt, bags ride it across the hand-over and fall off its free end into the scanner,
// which shows them as silhouettes and alarms at the packed scissors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/node.h"
#include "platform/render/sprite.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "play/content/constants.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "props/general/puzzles/zov_button_light.h"
#include "props/rides/zov_conveyer_belt.h"
#include "props/rides/zov_security_check_machine.h"
#include "props/rides/zov_xray_forbidden.h"
#include "tests/props/rides/rides_location.h"

namespace {

using platform::Node;

// Drives the belt and scanner of one real location through pointer input, direct falls and save
// records, and checks what a child would see and hear. Open loads the location and Find caches the
// props, so a return visit has to go through Revisit, which looks them up again. The belt tests
// follow the two bags from section to section by the name of their parent node. The scanner tests
// drop a bag straight onto the scan surface and then look at the copies made under the scanner's
// window. Time passes only in Run and RunUntil, where 60 frames make one second.
class BaggageBeltTest : public rides_testing::RidesLocationTest {
protected:
    void SetUp() override { Open(); }
    void Open() {
        RidesLocationTest::Open("ferla5_airport2");
        Find();
    }
    void Revisit() {
        RidesLocationTest::Revisit("ferla5_airport2");
        Find();
    }
    // Fills the cached pointers from the location now loaded. When it fails inside SetUp, the test
    // body does not run, so the tests use these pointers without checking them again.
    void Find() {
        belt = Get<ZovConveyerBelt>("BaggageBelt");
        scanner = Get<ZovSecurityCheckMachine>("XrayScanner");
        on = Get<ZovButtonLight>("BeltButtonOn");
        off = Get<ZovButtonLight>("BeltButtonOff");
        bag1 = Anywhere("f5arp2Bag1");
        bag2 = Anywhere("f5arp2Bag2");
        ASSERT_TRUE(belt && scanner && on && off && bag1 && bag2);
    }
    Node* BeltA() { return Prop("BaggageBelt/Parts/BeltA"); }
    Node* BeltB() { return Prop("BaggageBelt/Parts/BeltB"); }
    Node* ScanSurface() { return Prop("XrayScanner/Parts/ScanSurface"); }
    Node* ScanParent() { return Prop("XrayScanner/Parts/Window/ScanParent"); }
    Node* ForbiddenParent() { return Prop("XrayScanner/Parts/Window/ForbiddenScanParent"); }
    // The bag's own surface, through which other objects can be put into it; IsAccessible tells
    // whether it takes drops at the moment.
    static ZovUnmoveCollider* Lid(Node* bag) { return bag->GetComponent<ZovSurface>(); }
    // Gives an empty string for a null node or one without a parent, so a comparison fails with a
    // readable name and does not crash.
    static std::string ParentName(Node* n) { return n && n->parent() ? n->parent()->name() : std::string(); }
    float LightAlpha() { return Prop("XrayScanner/Parts/AlarmLight")->GetComponent<platform::SpriteRenderer>()->color().a; }
    // Lets a bag fall from above that point, as the belt's end lets it go (the scanner lies off
    // the first screen).
    void FallFrom(Node* bag, float worldX, float worldY) {
        // Only x and y change; the bag keeps its depth.
        bag->SetPosition({worldX, worldY, bag->position().z});
        ZovObject* obj = bag->GetComponent<ZovObject>();
        auto* gravity = dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity));
        ASSERT_TRUE(gravity);
        gravity->InitFall(obj, {0, 0}, true);
        // One second, enough for the falls used here to end on a surface.
        Run(60);
    }
    // Starts the fall 0.8 above the scan surface, so the landing goes through the normal gravity
    // path. A failed check here leaves only this helper and the calling test runs on, which is why
    // callers check the scanner's lists themselves.
    void OntoScanner(Node* bag, float worldX) {
        FallFrom(bag, worldX, ScanSurface()->position().y + 0.8f);
        ASSERT_EQ(ParentName(bag), "ScanSurface");
    }
    // Every save file of the test's data folder, read as text.
    std::string SavedText() {
        // The files are joined in whatever order the directory yields them, so the result is good
        // for searching but not for comparing.
        std::string all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(data.path()))
            if (e.is_regular_file()) {
                std::ifstream in(e.path());
                std::stringstream s;
                s << in.rdbuf();
                all += s.str();
            }
        return all;
    }

    // These belong to the loaded location, not to the test, and are valid only until the next
    // visit.
    ZovConveyerBelt* belt = nullptr;
    ZovSecurityCheckMachine* scanner = nullptr;
    ZovButtonLight* on = nullptr;
    ZovButtonLight* off = nullptr;
    Node* bag1 = nullptr;
    Node* bag2 = nullptr;
};

TEST_F(BaggageBeltTest, TheBagsLyingOnTheBeltAtStartAreRidersThatAcceptNoDropsAndStayPutWhileStopped) {
    EXPECT_FALSE(belt->IsOn());
    EXPECT_EQ(ParentName(bag1), "BeltA");
    for (Node* bag : {bag1, bag2}) EXPECT_TRUE(belt->Rides(bag->GetComponent<ZovObject>())) << bag->name();
    EXPECT_FALSE(Lid(bag1)->IsAccessible()) << "its lid takes nothing while it rides";
    Node* stripes = Prop("BaggageBelt/Parts/Stripes");
    const bool shown = stripes->activeSelf();
    const platform::Vector3 at = bag1->position();
    // A running belt would flip its stripes three times in this second. That is an odd number, so
    // comparing only the first and last state is enough to notice it.
    Run(60);
    EXPECT_FLOAT_EQ(bag1->position().x, at.x) << "stopped: riders keep still";
    EXPECT_EQ(stripes->activeSelf(), shown) << "stopped: the belt does not flip";
    EXPECT_EQ(Sounding("conveyor"), 0);
}

TEST_F(BaggageBeltTest, ARiderDraggedAwayIsFreedAtTheStartOfTheDragAndNoLongerRides) {
    ASSERT_FALSE(Lid(bag1)->IsAccessible());
    const platform::Vector3 p = bag1->position();
    // World to screen: the origin is at pixel 640, 360 and one unit is 72 pixels.
    const platform::Vector2 px{640 + 72 * p.x, 360 + 72 * p.y};
    platform::Input::Of(app).PointerDown(0, px);
    Run(1);
    // Six small moves, one per frame, end 60 pixels to the left and 48 up, about 0.83 and 0.67
    // units. The finger is still down at the checks below, so they see the state during the drag
    // and not after the drop.
    for (int i = 1; i <= 6; ++i) {
        platform::Input::Of(app).PointerMove(0, {px.x - 10.0f * i, px.y + 8.0f * i});
        Run(1);
    }
    EXPECT_TRUE(Lid(bag1)->IsAccessible()) << "cleared as the drag starts";
    EXPECT_FALSE(belt->Rides(bag1->GetComponent<ZovObject>()));
    platform::Input::Of(app).PointerUp(0, {px.x - 60, px.y + 48});
    Run(40);
}

TEST_F(BaggageBeltTest, TheButtonsStartAndPauseTheBeltAndOnlyTheOneThatChangesItCanBePressed) {
    EXPECT_FALSE(on->IsOn());
    EXPECT_TRUE(off->IsOn());
    EXPECT_TRUE(on->IsActive());
    EXPECT_FALSE(off->IsActive());
    // A tap on the inactive button has to leave the belt as it was; the start button is tried only
    // after that.
    TapAt(off->node());
    Run(2);
    EXPECT_FALSE(belt->IsOn()) << "the pause button is not pressable while stopped";

    TapAt(on->node());
    Run(2);
    EXPECT_TRUE(belt->IsOn());
    EXPECT_TRUE(on->IsOn());
    EXPECT_FALSE(on->IsActive());
    EXPECT_TRUE(off->IsActive());
    // The pressed button reports on within two frames, while the other one's light is given 20
    // more to go out.
    Run(20);
    EXPECT_FALSE(off->IsOn()) << "the pause light went out";
    EXPECT_EQ(Sounding("conveyor"), 1);
    Node* stripes = Prop("BaggageBelt/Parts/Stripes");
    int flips = 0;
    bool was = stripes->activeSelf();
    // One flip takes 0.25 / 0.8 = 0.3125 s, or 18.75 frames, so 60 frames hold three whole
    // intervals. Looking after every single frame keeps two flips from cancelling out unseen.
    for (int i = 0; i < 60; ++i) {
        Run(1);
        if (stripes->activeSelf() != was) ++flips, was = stripes->activeSelf();
    }
    // 0.25 s / speed 0.8 per flip: three in a second.
    EXPECT_EQ(flips, 3);
    const float x = bag1->position().x;
    Run(30);
    // Half a second of riding; the bound asks for more than 0.6 units per second to the right.
    EXPECT_GT(bag1->position().x, x + 0.3f);

    TapAt(off->node());
    Run(2);
    EXPECT_FALSE(belt->IsOn());
    EXPECT_TRUE(off->IsOn());
    EXPECT_TRUE(on->IsActive());
    EXPECT_FALSE(off->IsActive());
    Run(20);
    EXPECT_FALSE(on->IsOn()) << "the start light went out";
    EXPECT_EQ(Sounding("conveyor"), 0);
    const float still = bag1->position().x;
    Run(30);
    EXPECT_FLOAT_EQ(bag1->position().x, still);
}

TEST_F(BaggageBeltTest, HandOverMethodsTestTheirOwnAxisAgainstStepPlusThreshold) {
    ZovObject* rider = bag1->GetComponent<ZovObject>();
    const PartData* data = rider->Parts().Data.get();
    ASSERT_TRUE(data);
    // Height of the bag's position above the point that the vertical tests compare. Adding it when
    // placing the bag makes dy the exact vertical offset.
    const float lift = data->m_halfSize.y + data->m_partMidToObjectGap.y;
    Node* next = BeltB();
    const platform::Vector2 step{0.25f, -0.5f};
    // The limit is the size of the step on that axis plus the threshold, whatever the step's sign:
    // 0.5 across and 0.75 up or down, although the step's y is negative.
    const float h = 0.25f + 0.25f, v = 0.5f + 0.25f;
    struct Case {
        SwitchConveyerMethod method;
        // A 5 on the axis a method does not test lies far beyond either limit, so a pass there
        // proves that the axis is ignored. For example V_NEXT at 5, 0.74 passes, while 0, -0.76
        // fails by 0.01.
        float dx, dy;  // from the point that passes exactly
        bool passes;
    };
    // H_NEXT and V_NEXT measure from the next node, the CURRENT ones the rider's local position.
    const Case cases[] = {
        {SwitchConveyerMethod::NONE, 0, 0, false},
        {SwitchConveyerMethod::H_NEXT, h - 0.01f, 5, true},
        {SwitchConveyerMethod::H_NEXT, h + 0.01f, 0, false},
        {SwitchConveyerMethod::H_NEXT, -(h - 0.01f), 0, true},
        {SwitchConveyerMethod::H_CURRENT, h - 0.01f, 5, true},
        {SwitchConveyerMethod::H_CURRENT, -(h + 0.01f), 0, false},
        {SwitchConveyerMethod::V_NEXT, 5, v - 0.01f, true},
        {SwitchConveyerMethod::V_NEXT, 0, -(v + 0.01f), false},
        {SwitchConveyerMethod::V_CURRENT, 5, v - 0.01f, true},
        {SwitchConveyerMethod::V_CURRENT, 0, v + 0.01f, false},
    };
    for (const Case& c : cases) {
        ConveyerData section;
        section.m_next = next;
        section.m_switchMethod = c.method;
        section.m_treshold = 0.25f;
        const bool current = c.method == SwitchConveyerMethod::H_CURRENT || c.method == SwitchConveyerMethod::V_CURRENT;
        if (current) {
            // The rider is still a child of its section, so its local position is measured from
            // the current section's node.
            bag1->SetLocalPosition({c.dx, lift + c.dy, 0});
        } else {
            const platform::Vector3 n = next->position();
            bag1->SetPosition({n.x + c.dx, n.y + lift + c.dy, 0});
        }
        EXPECT_EQ(ZovConveyerBelt::PassesHandOver(section, rider, step), c.passes)
            << static_cast<int>(c.method) << " at " << c.dx << ", " << c.dy;
    }
    // At local x 0 the rider is in the middle of the range H_CURRENT accepts, so the refusal can
    // only come from the section having no next node.
    ConveyerData free;
    free.m_switchMethod = SwitchConveyerMethod::H_CURRENT;
    bag1->SetLocalPosition({0, 0, 0});
    EXPECT_FALSE(ZovConveyerBelt::PassesHandOver(free, rider, step)) << "no next section: no hand-over";
}

TEST_F(BaggageBeltTest, ABagRidesAcrossTheHandOverIsSortedThereAndFallsOffTheFreeEndWithItsLidOpenAgain) {
    TapAt(on->node());
    // bag2 is the first to reach the second section, within at most ten seconds of belt time.
    ASSERT_TRUE(RunUntil([&] { return ParentName(bag2) == "BeltB"; }, 600));
    // Re-sorted within the frame of the hand-over: the only rider there is first.
    EXPECT_EQ(bag2->GetSiblingIndex(), 0);
    EXPECT_EQ(bag2->GetComponent<platform::SortingGroup>()->sortingOrder(), 0);
    EXPECT_TRUE(belt->Rides(bag2->GetComponent<ZovObject>()));
    const float x = bag2->position().x;
    // Ten frames at 0.96 units per second move the bag 0.16 units.
    Run(10);
    // The next section's own direction: 1.2 x speed 0.8 per second.
    EXPECT_NEAR(bag2->position().x - x, 1.2f * 0.8f * 10 * rides_testing::kDt, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return ParentName(bag2) == "ScanSurface"; }, 900)) << ParentName(bag2);
    EXPECT_FALSE(belt->Rides(bag2->GetComponent<ZovObject>()));
    EXPECT_GT(bag2->position().x, BeltB()->position().x + 3.0f);
    // The other bag is still riding, so one bag's release must not open the lid of the next.
    EXPECT_FALSE(Lid(bag1)->IsAccessible());
    ASSERT_TRUE(RunUntil([&] { return ParentName(bag1) == "ScanSurface"; }, 900)) << ParentName(bag1);
    EXPECT_TRUE(Lid(bag1)->IsAccessible()) << "off the belt, its lid takes drops again";
}

TEST_F(BaggageBeltTest, ARiderPastTheEndInTheFrameOfItsHandOverFallsAndIsNotHandedOverAsWell) {
    // A threshold wide enough that the rider passes the hand-over test while already past the
    // section's (left) end, above the floor.
    belt->m_conveyerParts[0].m_treshold = 10;
    const platform::Vector3 a = BeltA()->position();
    bag1->SetPosition({a.x - 2.2f, bag1->position().y, bag1->position().z});
    TapAt(on->node());
    bool handedOver = false;
    const bool landed = RunUntil([&] {
        // Remembers a hand-over even if the bag moves on to the floor afterwards; the final parent
        // alone would not show it.
        handedOver = handedOver || ParentName(bag1) == "BeltB";
        return ParentName(bag1) == "FloorSurfaceCol";
    }, 300);
    EXPECT_TRUE(landed) << ParentName(bag1);
    EXPECT_FALSE(handedOver) << "released in the walk: not handed over too";
    EXPECT_FALSE(belt->Rides(bag1->GetComponent<ZovObject>()));
    EXPECT_TRUE(Lid(bag1)->IsAccessible());
    // This bag shares the section and its wide threshold, so its hand-over shows that the
    // threshold did take effect and that only the fall kept bag1 from the same.
    EXPECT_EQ(ParentName(bag2), "BeltB") << "the other rider, on the section, is handed over";
}

TEST_F(BaggageBeltTest, TheSaveTextIsOneOrZeroAndAReloadKeepsTheBeltRunning) {
    EXPECT_EQ(belt->ComponentSave(nullptr, nullptr, false), "0");
    TapAt(on->node());
    Run(2);
    EXPECT_EQ(belt->ComponentSave(nullptr, nullptr, false), "1");
    EXPECT_EQ(belt->ComponentSave(nullptr, nullptr, true), "0") << "an editor save holds the start state";
    // The belt is on while these are read, so a text wrongly taken as 0 would switch it off and be
    // noticed.
    for (const char* bad : {"", "on", "1x", "{\"m_isOn\":1}"}) {
        belt->ComponentJsonRead(bad, nullptr);
        EXPECT_TRUE(belt->IsOn()) << "'" << bad << "' is no number: state unchanged";
    }
    // Reading a record also sets both button lights, not just the belt.
    belt->ComponentJsonRead("0", nullptr);
    EXPECT_FALSE(belt->IsOn());
    EXPECT_FALSE(on->IsOn());
    EXPECT_TRUE(off->IsOn());
    // A number other than 0 or 1 is accepted and switches the belt on. This also leaves it running
    // for the visit below.
    belt->ComponentJsonRead("7", nullptr);
    EXPECT_TRUE(belt->IsOn());
    // Saves, leaves and returns. The pointers used from here on are the new location's.
    Revisit();
    EXPECT_TRUE(belt->IsOn());
    EXPECT_TRUE(on->IsOn());
    EXPECT_FALSE(on->IsActive());
    Run(2);
    EXPECT_EQ(Sounding("conveyor"), 1) << "one loop, though both the start and the buttons start it";
}

TEST_F(BaggageBeltTest, TheScannerShowsSilhouettesAndTheForbiddenPictureAndDropsThemWhenTheBagLeaves) {
    OntoScanner(bag1, ScanSurface()->position().x + 0.6f);
    Run(2);
    // Body and handle as silhouettes (the lid box has no sprite).
    ASSERT_EQ(scanner->Silhouettes().size(), 2u);
    EXPECT_TRUE(scanner->Forbidden().empty());
    // A copy is named scaned_, then the bag, then the part, and hangs under the window, not under
    // the bag.
    Node* body = ScanParent()->Find("scaned_f5arp2Bag1_Body");
    ASSERT_TRUE(body);
    // The tag is what the search through the save files further down relies on.
    EXPECT_TRUE(body->CompareTag(Constants::UnsaveableTag));
    auto* drawn = body->GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(drawn->maskInteraction(), platform::SpriteMaskInteraction::VisibleInsideMask);
    // Opaque black over the part's own sprite gives the silhouette, and the mask setting limits it
    // to the scanner's window.
    EXPECT_EQ(drawn->color(), (platform::Color{0, 0, 0, 1}));
    EXPECT_TRUE(body->GetComponent<platform::SortingGroup>());
    Node* sample = bag1->Find("Parts/Body");
    // The copy lies exactly over the part it shows, so the window looks through the bag in place.
    EXPECT_NEAR(body->position().x, sample->position().x, 1e-4f);
    EXPECT_NEAR(body->position().y, sample->position().y, 1e-4f);

    OntoScanner(bag2, ScanSurface()->position().x + 0.9f);
    Run(2);
    ASSERT_EQ(scanner->Forbidden().size(), 1u);
    // Forbidden parts are kept in their own list and under their own parent, and show the
    // replacement picture instead of a black shape.
    Node* scissors = ForbiddenParent()->Find("scaned_f5arp2Bag2_Scissors");
    ASSERT_TRUE(scissors);
    EXPECT_EQ(scissors->GetComponent<platform::SpriteRenderer>()->sprite()->name(),
              bag2->Find("Parts/Scissors")->GetComponent<ZovXrayForbidden>()->m_forbiddenReplacement->name());
    game->Save();
    EXPECT_EQ(SavedText().find("scaned_"), std::string::npos) << "no silhouette is saved";

    FallFrom(bag1, 3.0f, -2.0f);
    EXPECT_EQ(ParentName(bag1), "FloorSurfaceCol");
    EXPECT_EQ(scanner->Silhouettes().size(), 2u) << "the other bag's body and handle only";
    EXPECT_FALSE(ScanParent()->Find("scaned_f5arp2Bag1_Body"));
    // The child count shows that the nodes of the departed bag are gone as well, not just their
    // list entries.
    EXPECT_EQ(ScanParent()->childCount(), 2);
    // Taken out of the scanner without leaving its surface: gone at the next update.
    bag2->SetParent(Prop("Floor/Parts/FloorSurfaceCol"), true);
    Run(1);
    EXPECT_TRUE(scanner->Silhouettes().empty());
    EXPECT_TRUE(scanner->Forbidden().empty());
    EXPECT_EQ(ForbiddenParent()->childCount(), 0);
}

TEST_F(BaggageBeltTest, TheAlarmSoundsWithinOnePointOneScanDistancesAndTheLightPulses) {
    OntoScanner(bag2, ScanSurface()->position().x + 0.9f);
    ASSERT_EQ(scanner->Forbidden().size(), 1u);
    // With a scan distance of 0.8 the alarm reaches 0.88 to either side of the window's middle.
    const float reach = scanner->ScanDistance() * 1.1f;
    ASSERT_NEAR(scanner->ScanDistance(), 0.8f, 1e-4f) << "half the window mask's width";
    Node* part = bag2->Find("Parts/Scissors");
    Node* window = ForbiddenParent();
    // The bag held still on the surface; only its packed part is put at the distances.
    auto putAt = [&](float localX) {
        // The distance is given in the window's local space and converted, so the window's
        // position and scale are accounted for. Only x is changed on the part.
        const platform::Vector3 w = window->TransformPoint({localX, 0, 0});
        part->SetPosition({w.x, part->position().y, part->position().z});
        Run(1);
    };
    // 0.882 is just outside. The next position, -0.878, is just inside on the opposite side, so
    // both the limit and the use of the absolute distance are tested.
    putAt(reach + 0.002f);
    EXPECT_FALSE(scanner->IsAlarmOn());
    EXPECT_EQ(Sounding("alarm"), 0);
    putAt(-(reach - 0.002f));
    EXPECT_TRUE(scanner->IsAlarmOn()) << "just inside 1.1 scan distances";
    // The alarm state is right after one update; the sound is checked one frame later, both when
    // it starts and when it stops.
    Run(1);
    EXPECT_EQ(Sounding("alarm"), 1);
    // Fades in at 2 per second, then pulses between 0.6 and 1 once a second.
    Run(31);
    EXPECT_NEAR(LightAlpha(), 1.0f, 0.05f);
    // Starting from the opposite extremes lets the first sample replace both. The 60 frames cover
    // one whole pulse, so both its ends are met.
    float low = 1, high = 0;
    for (int i = 0; i < 60; ++i) {
        Run(1);
        low = std::min(low, LightAlpha());
        high = std::max(high, LightAlpha());
    }
    EXPECT_NEAR(low, 0.6f, 0.01f);
    EXPECT_NEAR(high, 1.0f, 0.01f);
    putAt(reach + 0.002f);
    EXPECT_FALSE(scanner->IsAlarmOn()) << "off in the first frame none is that close";
    Run(1);
    EXPECT_EQ(Sounding("alarm"), 0);
    // Two thirds of a second is enough for the light to fade out completely from any point of the
    // pulse.
    Run(40);
    EXPECT_FLOAT_EQ(LightAlpha(), 0.0f);
}

}  // namespace

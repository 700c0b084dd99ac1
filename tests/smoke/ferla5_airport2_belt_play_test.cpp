// The terminal's baggage belt as a child plays it: scrolled right, the green button starts the belt,
// the bags ride across the hand-over and drop into the X-ray scanner, whose window shows them black
// and whose alarm sounds for the packed scissors until that bag is taken out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/core/color.h"
#include "platform/core/node.h"
#include "platform/render/renderer.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "props/general/puzzles/zov_button_light.h"
#include "props/rides/zov_conveyer_belt.h"
#include "props/rides/zov_security_check_machine.h"
#include "tests/smoke/location_play_rig.h"

namespace {

using platform::Color32;
using platform::Node;
using location_play::LocationPlayTest;
using location_play::On;
using location_play::ParentName;

class TerminalBeltPlayTest : public LocationPlayTest {
protected:
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Run(1);
        return done();
    }
    void Tap(Node* n) { TapWorld(n->position().x, n->position().y); }
};

TEST_F(TerminalBeltPlayTest, TheBagsRideIntoTheScannerWhichShowsThemBlackAndAlarmsAtTheScissors) {
    Open("ferla5_airport2");
    auto* belt = On<ZovConveyerBelt>(Prop("BaggageBelt"));
    auto* scanner = On<ZovSecurityCheckMachine>(Prop("XrayScanner"));
    Node* on = Prop("BeltButtonOn");
    Node* off = Prop("BeltButtonOff");
    Node* bag1 = Anywhere("f5arp2Bag1");
    Node* bag2 = Anywhere("f5arp2Bag2");
    Node* scanSurface = Prop("XrayScanner/Parts/ScanSurface");
    ASSERT_TRUE(belt && scanner && on && off && bag1 && bag2 && scanSurface);
    ScrollTo(7.1f);
    EXPECT_GT(Anywhere("Main Camera")->position().x, 6.0f) << "the belt's end and the scanner in view";

    Tap(on);
    Run(2);
    ASSERT_TRUE(belt->IsOn());
    auto landed = [&](Node* bag) { return ParentName(bag) == "ScanSurface" && !On<ZovGravityable>(bag)->IsMoving(); };
    ASSERT_TRUE(RunUntil([&] { return landed(bag2); }, 900)) << ParentName(bag2);
    ASSERT_TRUE(RunUntil([&] { return landed(bag1); }, 900)) << ParentName(bag1);
    Run(5);
    EXPECT_EQ(scanner->Silhouettes().size(), 4u) << "body and handle of each bag";
    ASSERT_EQ(scanner->Forbidden().size(), 1u);
    EXPECT_TRUE(scanner->IsAlarmOn()) << "the scissors lie inside the window";

    // Inside the window a bag is black; outside it, it keeps its own colour.
    auto frame = platform::Renderer::Of(app).Capture();
    ASSERT_TRUE(frame);
    auto at = [&](float x, float y) {
        const platform::Vector2 p = Screen(x, y);
        return frame->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    Node* window = Prop("XrayScanner/Parts/Window/ForbiddenScanParent");
    Node* inside = nullptr;
    for (Node* bag : {bag1, bag2})
        if (std::abs(bag->position().x - window->position().x) < 0.6f) inside = bag;
    ASSERT_TRUE(inside) << "a bag lies in the window";
    const Color32 body = at(inside->position().x - 0.3f, inside->position().y - 0.15f);
    EXPECT_LT(body.r + body.g + body.b, 60) << int(body.r) << "," << int(body.g) << "," << int(body.b);
    const Color32 screen = at(window->position().x, window->position().y + 0.5f);
    EXPECT_TRUE(std::abs(screen.r - 0xB3) <= 8 && std::abs(screen.g - 0xE5) <= 8 && std::abs(screen.b - 0xFC) <= 8)
        << "the window's backdrop: " << int(screen.r) << "," << int(screen.g) << "," << int(screen.b);

    Tap(off);
    Run(20);
    EXPECT_FALSE(belt->IsOn());
    // The bags out of the scanner and onto the floor, the top one first: their pictures go and the
    // alarm stops.
    DropAt(bag1, 1.6f, -2.8f);
    Run(60);
    EXPECT_EQ(ParentName(bag1), "FloorSurfaceCol");
    EXPECT_TRUE(scanner->IsAlarmOn()) << "the scissors are still inside";
    EXPECT_EQ(scanner->Silhouettes().size(), 2u);
    DropAt(bag2, 2.8f, -2.8f);
    Run(60);
    EXPECT_EQ(ParentName(bag2), "FloorSurfaceCol");
    EXPECT_FALSE(scanner->IsAlarmOn());
    EXPECT_TRUE(scanner->Forbidden().empty());
    EXPECT_TRUE(scanner->Silhouettes().empty());

    // Put back on the belt, it rides again once the belt runs.
    DropAt(bag2, 6.5f, -1.0f);
    Run(60);
    ASSERT_EQ(ParentName(bag2), "BeltA");
    EXPECT_TRUE(belt->Rides(On<ZovObject>(bag2)));
    const float x = bag2->position().x;
    Tap(on);
    Run(60);
    EXPECT_GT(bag2->position().x, x + 0.5f);
    EXPECT_TRUE(On<ZovButtonLight>(on)->IsOn());
}

}  // namespace

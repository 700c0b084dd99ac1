/*
 * Tests a candy machine that shakes when tapped and then drops one candy from its compartment onto
 * its tray. A tap starts the tw_shake tween and the machine's sound; when the shake ends, the
 * candy changes its place and CandiesLeft falls by one. The fixture builds the machine from JSON,
 * taps it by direct call, and runs frames to let the shake finish.
 */
#include "props/food/zov_vending_candy.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/collider_2d.h"
#include "tests/props/general/props_scene.h"

namespace {

std::string Candy(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject", "m_bottom": {"ref": "Bottom"}}, {"type": "ZovGravityable"}],
        "children": [{"name": "Parts"}, {"name": "Bottom", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.1], "enabled": false}]}]})";
}

// A machine with two candies in its compartment and a shake of 0.5 s.
std::string Machine() {
    // "Face" is both the collider that is tapped and the node the shake scales. The candies are
    // plain children of "Compartment", so the stock is set by how many are listed there.
    return R"({"name": "Candy", "components": [{"type": "ZovObject"},
        {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Tray"}}]},
        {"type": "ZovVendingCandy", "m_candyPlace": {"ref": "Compartment"}, "m_prizeSurface": {"ref": "Tray", "component": "ZovSurfacePart"}},
        {"type": "TweenScale", "m_tweenData": {"m_id": "tw_shake", "m_otherTarget": {"ref": "Face"}}, "m_type": "Transform",
         "m_scaleData": [{"m_scale": [1.1, 1.1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.5, "m_max": 0.5}}}}]}],
      "children": [
        {"name": "Face", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}]},
        {"name": "Tray", "pos": [0, -1, 0], "layer": "Surface", "components": [{"type": "BoxCollider2D", "size": [2, 0.2], "isTrigger": true}, {"type": "ZovSurfacePart"}]},
        {"name": "Compartment", "pos": [0, 1, 0], "children": [)" +
           Candy("Red") + "," + Candy("Blue") + "]}]}";
}

class VendingCandyTest : public props_testing::PropsSceneTest {
protected:
    // The sounds are set up before the scene is loaded, and Sounding later counts them by these
    // names.
    ZovVendingCandy* Load() {
        WithSounds({"button", "heavy_machine"});
        LoadWithSwitch(Machine());
        return Get<ZovVendingCandy>("Candy");
    }
    void Tap() { Get<ZovVendingCandy>("Candy")->OnTap(Find("Content")->Find("Candy/Face")->GetComponent<platform::Collider2D>()); }
    // A delivered candy becomes a child of the tray, so the number of children is the number of
    // candies given out.
    size_t OnTray() { return Find("Content")->Find("Candy/Tray")->children().size(); }
};

// Taps while the machine shakes are ignored: one shake, one candy; an empty machine does nothing
// and plays nothing.
TEST_F(VendingCandyTest, EachShakeGivesOneCandyUntilTheCompartmentIsEmpty) {
    ZovVendingCandy* machine = Load();
    ASSERT_EQ(machine->CandiesLeft(), 2u);
    Tap();
    EXPECT_TRUE(machine->IsShaking());
    EXPECT_EQ(Sounding("button"), 1);
    EXPECT_EQ(Sounding("heavy_machine", true), 1);
    // Two more taps fall within the shake. If they were queued, more than one candy would be on
    // the tray after the wait.
    Tap();
    Tap();
    // Forty frames cover the 0.5 s shake with some to spare for the candy to be handed over.
    Step(40);
    EXPECT_FALSE(machine->IsShaking());
    EXPECT_EQ(Sounding("heavy_machine", true), 0);
    EXPECT_EQ(OnTray(), 1u);
    EXPECT_EQ(machine->CandiesLeft(), 1u);
    Tap();
    Step(40);
    EXPECT_EQ(OnTray(), 2u);
    EXPECT_EQ(machine->CandiesLeft(), 0u);
    // These further frames let the button sound of the second tap run out, so that the zero below
    // shows the empty machine played none.
    Step(40);
    Tap();
    EXPECT_FALSE(machine->IsShaking());
    EXPECT_EQ(Sounding("button"), 0);
}

}  // namespace

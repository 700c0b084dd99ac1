/*
 * Presses the buttons of a snack machine and checks that items move from a button's pool to the
 * shared tray. Load fills the placeholders of one JSON scene, Tap hands a collider to the
 * machine's OnTap, and Step lets the press and return tweens run. The outcome is read from the
 * tray's children, the sounds and IsAnimating, whose argument is the button's index in
 * m_properties: 0 for fries, 1 for burgers.
 */
#include "props/food/zov_fast_food_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider_2d.h"
#include "tests/props/general/props_scene.h"

namespace {

// The name is what OnTray reports, so snacks need different names for the order of handing out to
// show.
std::string Snack(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject", "m_bottom": {"ref": "Bottom"}}, {"type": "ZovGravityable"}],
        "children": [{"name": "Parts"}, {"name": "Bottom", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.1], "enabled": false}]}]})";
}

// A linear scale tween on the node `target`; equal minimum and maximum fix its length at 0.2 s.
// The ids passed in by Load end in the button's m_tweenID, as tw_press_fries does for _fries, and
// must be changed together with it.
std::string Press(const std::string& id, const std::string& target, float scale) {
    return R"({"type": "TweenScale", "m_tweenData": {"m_id": ")" + id + R"(", "m_otherTarget": {"ref": ")" + target +
           R"("}}, "m_type": "Transform", "m_scaleData": [{"m_scale": [)" + std::to_string(scale) + ", " + std::to_string(scale) +
           R"(], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}}]})";
}

// Two buttons: fries (two in the pool, the button's face a child of the button) and an empty
// burger pool.
const char* const kMachine = R"({"name": "Snacks", "components": [{"type": "ZovObject"},
    {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Tray"}}]},
    {"type": "ZovFastFoodMachine", "m_properties": [
      {"m_button": {"ref": "Fries"}, "m_tweenID": "_fries", "m_pool": {"ref": "PoolFries"}, "m_surface": {"ref": "Tray", "component": "ZovSurfacePart"}},
      {"m_button": {"ref": "Burger"}, "m_tweenID": "_burger", "m_pool": {"ref": "PoolBurger"}, "m_surface": {"ref": "Tray", "component": "ZovSurfacePart"}}]},
    PRESSES],
  "children": [
    {"name": "Tray", "pos": [0, -1, 0], "layer": "Surface", "components": [{"type": "BoxCollider2D", "size": [2, 0.2], "isTrigger": true}, {"type": "ZovSurfacePart"}]},
    {"name": "Fries", "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}],
     "children": [{"name": "Face", "components": [{"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true}]}]},
    {"name": "Burger", "pos": [1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]},
    {"name": "Side", "pos": [2, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]},
    {"name": "PoolFries", "children": [SNACKS]},
    {"name": "PoolBurger"}]})";

class FastFoodTest : public props_testing::PropsSceneTest {
protected:
    ZovFastFoodMachine* Load() {
        WithSounds({"button", "machine_move"});
        std::string json = kMachine;
        // 7 and 6 are the lengths of the two placeholder words. If a placeholder is gone from the
        // template, find gives npos and replace throws, so the mistake shows at once. The search
        // is case-sensitive, so SNACKS does not hit the machine's name, Snacks.
        json.replace(json.find("PRESSES"), 7,
                     Press("tw_press_fries", "Fries", 0.7f) + "," + Press("tw_return_fries", "Fries", 1) + "," +
                         Press("tw_press_burger", "Burger", 0.7f) + "," + Press("tw_return_burger", "Burger", 1));
        json.replace(json.find("SNACKS"), 6, Snack("Fries1") + "," + Snack("Fries2"));
        LoadWithSwitch(json);
        return Get<ZovFastFoodMachine>("Snacks");
    }
    void Tap(const std::string& path) {
        Get<ZovFastFoodMachine>("Snacks")->OnTap(Find("Content")->Find("Snacks/" + path)->GetComponent<platform::Collider2D>());
    }
    // Lists the tray's children in order. The tray is authored without children, so whatever is
    // listed was handed out.
    std::vector<std::string> OnTray() {
        std::vector<std::string> out;
        for (const auto& c : Find("Content")->Find("Snacks/Tray")->children()) out.push_back(c->name());
        return out;
    }
};

// A press runs the button's press tween, hands out the next snack and runs the return tween;
// presses while that runs only click.
TEST_F(FastFoodTest, APressHandsOutTheNextSnackAndTheButtonWaitsForItsReturn) {
    ZovFastFoodMachine* machine = Load();
    ASSERT_EQ(machine->m_properties[0].m_currentPool.size(), 2u);
    // Face has a collider but no tap area of its own, so the machine must recognise a hit on a
    // child as a hit on the button.
    Tap("Fries/Face");
    Step(1);
    EXPECT_EQ(Sounding("button"), 1);
    EXPECT_EQ(Sounding("machine_move", true), 1);
    EXPECT_TRUE(machine->IsAnimating(0));
    Tap("Fries");
    Step(1);
    EXPECT_EQ(Sounding("button"), 2) << "a click, nothing more";
    EXPECT_EQ(Sounding("machine_move", true), 1);
    // After 14 frames in all the press tween is over and one snack is out, although the button was
    // tapped twice; the next 15 frames cover the return tween.
    Step(12);
    EXPECT_EQ(OnTray(), (std::vector<std::string>{"Fries1"}));
    Step(15);
    EXPECT_FALSE(machine->IsAnimating(0));
    Tap("Fries");
    Step(30);
    EXPECT_EQ(OnTray(), (std::vector<std::string>{"Fries1", "Fries2"}));

    // An empty pool still presses and returns; another tap area is no button.
    Tap("Burger");
    EXPECT_TRUE(machine->IsAnimating(1));
    Step(30);
    EXPECT_FALSE(machine->IsAnimating(1));
    EXPECT_EQ(OnTray().size(), 2u);
    // Side has a tap area like the buttons but no entry in m_properties.
    Tap("Side");
    EXPECT_FALSE(machine->IsAnimating(0));
    EXPECT_FALSE(machine->IsAnimating(1));
}

}  // namespace

/*
 * Builds a small scene in JSON, loads it and drives a juice machine by calling its handlers
 * directly, without simulated input. A tap starts a refill of the glass the machine holds, and
 * stepping the scene lets the pour, its tweens and the glass's colour run on before the result is
 * read. The machine keeps one current glass, set at load or by a landing and dropped by a removal,
 * and a tap depends on it. The fixture's Load must come first, since the other helpers look
 * objects up in the loaded scene.
 */
#include "props/food/zov_juice_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "props/food/zov_drinkable.h"
#include "tests/props/food/liquids_scene.h"
#include "tests/props/general/props_scene.h"

namespace {

// A machine of two juices holding a half-full glass; a tap area that is no juice button beside.
std::string Juicer(const std::string& glass) {
    // The glass text becomes the last child of the machine, so it is already inside at load. Spout
    // starts with a y scale of 0; tw_fill brings it to 1 and tw_reset back to 0, in 0.2 s each.
    return R"({"name": "Juicer", "components": [{"type": "ZovObject"},
        {"type": "ZovJuiceMachine", "m_properties": [
          {"m_button": {"ref": "Orange"}, "m_color": [1, 0.6, 0, 1], "m_drinkID": "orange"},
          {"m_button": {"ref": "Grape"}, "m_color": [0.5, 0.2, 0.6, 1], "m_drinkID": "grape"}],
         "m_refillSign": {"ref": "Sign", "component": "SpriteRenderer"}},
        {"type": "TweenScale", "m_tweenData": {"m_id": "tw_fill", "m_otherTarget": {"ref": "Spout"}}, "m_type": "Transform",
         "m_scaleData": [{"m_scale": [1, 1], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}}]},
        {"type": "TweenScale", "m_tweenData": {"m_id": "tw_reset", "m_otherTarget": {"ref": "Spout"}}, "m_type": "Transform",
         "m_scaleData": [{"m_scale": [1, 0], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}}]}],
      "children": [
        {"name": "Sign", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Spout", "scale": [1, 0, 1]},
        {"name": "Orange", "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]},
        {"name": "Grape", "pos": [1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]},
        {"name": "Side", "pos": [2, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]},
        )" + glass + "]}";
}

class JuiceMachineTest : public props_testing::PropsSceneTest {
protected:
    // Extra objects in more follow the machine in the same list, so the text must start with its
    // own comma.
    ZovJuiceMachine* Load(const std::string& more = "") {
        liquids_scene::WriteLiquidArt(res);
        WithSounds({"button", "pour"});
        // Level -0.5 is halfway between -1, empty, and 0, full. The glass carries a ZovDraggable
        // because Draggable() reads that component.
        LoadWithSwitch(Juicer(liquids_scene::Glass("Glass", 0, -1, -0.5f, "cola", "#FFFFFF", "", "", R"({"type": "ZovDraggable"})")) +
                       more);
        return Get<ZovJuiceMachine>("Juicer");
    }
    void Tap(const std::string& button) {
        Get<ZovJuiceMachine>("Juicer")->OnTap(Find("Content")->Find("Juicer/" + button)->GetComponent<platform::Collider2D>());
    }
    ZovDrinkable* Glass(const std::string& id = "Glass") { return Obj(id)->node()->GetComponent<ZovDrinkable>(); }
    bool Draggable() { return Obj("Glass")->node()->GetComponent<ZovDraggable>()->IsActive(); }
};

// A juice button fills the glass standing in the machine with that juice; other buttons only
// click until it is full, and then the glass is free again.
TEST_F(JuiceMachineTest, AJuiceButtonFillsTheGlassInTheMachineWithThatJuice) {
    ZovJuiceMachine* machine = Load();
    ASSERT_EQ(machine->CurrentGlass(), Glass());
    // Side has a tap area but no entry in m_properties, so it does not even click, unlike a juice
    // button pressed during a pour.
    Tap("Side");
    Step(1);
    EXPECT_EQ(Sounding("button"), 0);
    Tap("Orange");
    Step(1);
    EXPECT_EQ(Sounding("button"), 1);
    EXPECT_EQ(Sounding("pour", true), 1);
    EXPECT_TRUE(Glass()->IsRefilling());
    EXPECT_FALSE(Draggable());
    EXPECT_EQ(Get<platform::SpriteRenderer>("Juicer/Sign")->color(), platform::Color(1, 0.6f, 0, 1));
    Tap("Grape");
    Step(1);
    // The click from one step before is still sounding, so the count is 2.
    EXPECT_EQ(Sounding("button"), 2);
    EXPECT_EQ(Sounding("pour", true), 1) << "a click only";
    EXPECT_EQ(Glass()->m_drinkID, "orange");
    // Full after 1.7 s; the new pattern's colour has settled by 2 s.
    Step(130);
    EXPECT_TRUE(Glass()->IsFull());
    EXPECT_FALSE(machine->IsRefilling());
    EXPECT_TRUE(Draggable());
    // The callback is cleared once the fill ends, so a later fill of this glass elsewhere does not
    // call back into this machine.
    EXPECT_FALSE(Glass()->OnGlassFull);
    EXPECT_EQ(liquids_scene::SpriteOf(Glass()->m_texture.Get()), "common_drink_texture");
    // The property colour (1, 0.6, 0) in bytes: 0.6 * 255 = 153.
    EXPECT_EQ(Glass()->TextureColor(), platform::Color32(255, 153, 0, 255));
    EXPECT_NEAR(Find("Content")->Find("Juicer/Spout")->localScale().y, 0, 1e-3) << "reset";
    // A full glass gets no more.
    Tap("Grape");
    EXPECT_FALSE(machine->IsRefilling());
}

// Only a glass that can be refilled comes down into the machine; a glass taken out is let go.
TEST_F(JuiceMachineTest, OnlyRefillableGlassesLandInTheMachine) {
    ZovJuiceMachine* machine =
        Load("," + liquids_scene::Glass("Soda", 3, 0, 0, "cola", "#FFFFFF", R"(, "m_isRefillable": false)"));
    EXPECT_TRUE(machine->IsValidFallingObj(Obj("Glass")));
    EXPECT_FALSE(machine->IsValidFallingObj(Obj("Soda")));
    EXPECT_FALSE(machine->IsValidFallingObj(Obj("Switch")));
    machine->OnObjectRemoved(Obj("Glass")->node()->GetComponent<ZovGravityable>());
    EXPECT_EQ(machine->CurrentGlass(), nullptr);
    // Without a current glass a juice button has nothing to fill.
    Tap("Orange");
    EXPECT_FALSE(machine->IsRefilling());
    machine->OnObjectLanded(Obj("Glass")->node()->GetComponent<ZovGravityable>());
    EXPECT_EQ(machine->CurrentGlass(), Glass());
}

}  // namespace

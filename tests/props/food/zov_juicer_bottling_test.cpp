/*
 * Checks a press that turns a filled bottle into a labelled one, by calling its tap, drag and
 * submit handlers on a scene built from JSON. A tap with a suitable bottle makes the press busy;
 * running the scene on then sends the bottle to the trash and puts a labelled one under
 * SpawnPlace. The press's known bottle, its busy state and the contents of SpawnPlace decide what
 * it does next. LoadPress must run first, because it writes the template and loads the scene the
 * helpers search.
 */
#include "props/food/zov_juicer_bottling.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/collider_2d.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "props/food/zov_empty_bottle.h"
#include "tests/props/food/liquids_scene.h"

using namespace liquids_scene;
using physics_scene::Mover;
using physics_scene::PlacePart;

namespace {

// The level runs from -1, empty, to 0, full, and drink is the ID the press looks up in
// m_bottlingData; the liquid's look is the same whatever the drink.
std::string Bottle(const std::string& name, float x, float level, const std::string& drink) {
    return Mover(name, x, 0, R"("LableableBottle")", "",
                 R"({"type": "ZovDrinkable", "m_drinkID": ")" + drink + R"(", )" + LiquidRefs() + R"(}, {"type": "ZovEmptyBottle"}, {"type": "ZovDraggable"})",
                 LiquidNodes(level, "cola", "#FF9900"), "[0.6, 0.6]");
}

// Scales the height of Head in 0.2 s. The press's two tweens squash it to 0.8 and bring it back to
// 1, 0.4 s together, which fits in the 0.7 s the tests run.
std::string Tween(const std::string& id, float scale) {
    return R"({"type": "TweenScale", "m_tweenData": {"m_id": ")" + id +
           R"(", "m_otherTarget": {"ref": "Head"}}, "m_type": "Transform", "m_scaleData": [{"m_scale": [1, )" +
           std::to_string(scale) +
           R"(], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.2, "m_max": 0.2}}}}]})";
}

// A press holding a bottle of orange juice; the labelled orange bottle is a template.
std::string Press(const std::string& inside) {
    // The text in inside becomes a child of the press, which makes it the press's bottle from the
    // load on. Orange is the one drink with a template here.
    return physics_scene::Place(
        "Press", 0, 0, {"BottlePlace", "SpawnPlace"},
        {PlacePart("BottlePlace", 0, 0), PlacePart("SpawnPlace", 0, 0.1f, "[0.5, 0.5]"), R"({"name": "Head"})",
         R"({"name": "Button", "pos": [1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]})",
         inside},
        R"({"type": "ZovJuicerBottling", "m_button": {"ref": "Button", "component": "ZovTapArea"},
            "m_spawnPlace": {"ref": "SpawnPlace", "component": "ZovPlaceColliderPart"},
            "m_bottlingData": [{"m_drinkID": "orange", "m_templatePath": "Labelled/OrangeBottle"}]}, )" +
            Tween("tw_label", 0.8f) + "," + Tween("tw_stop_label", 1));
}

class BottlingTest : public LiquidsTest {
protected:
    static constexpr const char* kBottleTable = R"({"m_commonObjectColsData": [
        {"m_type": "Holdable"}, {"m_type": "Drink", "m_inheritedFrom": "Holdable"},
        {"m_type": "LableableBottle", "m_inheritedFrom": "Drink"}]})";

    ZovJuicerBottling* LoadPress(const std::string& inside, const std::string& more = "") {
        res.Write("Templates/Objects/Labelled/OrangeBottle.json",
                  R"({"name": "OrangeBottle", "components": [{"type": "ZovObject"}], "children": [{"name": "Parts"}]})");
        m_game = LoadWithCreation(Press(inside) + more, kBottleTable);
        return m_game ? Obj("Press")->node()->GetComponent<ZovJuicerBottling>() : nullptr;
    }
    void TapButton() {
        Obj("Press")->node()->GetComponent<ZovJuicerBottling>()->OnTap(
            Obj("Press")->node()->Find("Button")->GetComponent<platform::Collider2D>());
    }
    // The drag and submit handlers learn which bottle is meant from collidedPart1; the checker
    // comes from the loaded scene's collision controller.
    ColliderTriggerData DataOf(const std::string& id) const {
        ColliderTriggerData data;
        data.collidedPart1 = Obj(id)->node()->GetComponent<ZovMoveCollider>()->m_moveCollideableData.m_moveColliderPart;
        data.checker = Collision()->CommonObjectColDataChecker();
        return data;
    }
    size_t Spawned() const { return Obj("Press")->node()->Find("SpawnPlace")->children().size(); }
};

// Two quick taps label once: after the press the bottle is replaced by the labelled one, and
// nothing sticks in while it labels or while the labelled bottle waits.
TEST_F(BottlingTest, ADoubleTapLabelsTheBottleOnce) {
    ZovJuicerBottling* press = LoadPress(Bottle("Bottle", 0, -0.5f, "orange"));
    ASSERT_TRUE(press);
    ASSERT_EQ(press->Bottle(), Obj("Bottle")->node()->GetComponent<ZovEmptyBottle>());
    // Asked with no object, the answer rests on the press's own state: yes at rest, no while busy,
    // and no while a labelled bottle stands in SpawnPlace.
    EXPECT_TRUE(press->IsValidStickingObj(nullptr));
    TapButton();
    TapButton();
    EXPECT_TRUE(press->IsBusy());
    EXPECT_FALSE(press->IsValidStickingObj(nullptr));
    Run(0.7f);
    EXPECT_TRUE(InTrash("Bottle"));
    EXPECT_EQ(press->Bottle(), nullptr);
    EXPECT_EQ(Spawned(), 1u);
    EXPECT_FALSE(press->IsBusy());
    EXPECT_FALSE(press->IsValidStickingObj(nullptr)) << "the labelled bottle still waits";
    // The press knows no bottle now, so this tap adds no second labelled one.
    TapButton();
    Run(0.7f);
    EXPECT_EQ(Spawned(), 1u);
}

// An empty bottle or a juice without a label is not pressed.
TEST_F(BottlingTest, OnlyAFilledBottleWithALabelIsPressed) {
    // Each case fails on one count: the first juice has a label but its level is -1, the second
    // bottle is half full but cola has no entry in m_bottlingData.
    for (const auto& [level, drink] : {std::pair{-1.0f, "orange"}, std::pair{-0.5f, "cola"}}) {
        ZovJuicerBottling* press = LoadPress(Bottle("Bottle", 0, level, drink));
        TapButton();
        EXPECT_FALSE(press->IsBusy()) << drink;
        Run(0.7f);
        EXPECT_FALSE(InTrash("Bottle"));
        EXPECT_EQ(Spawned(), 0u);
    }
}

// Another bottle passing over the press leaves the one standing in it known; that bottle dragged
// over it is let go, and one put in is taken.
TEST_F(BottlingTest, OnlyItsOwnBottleDraggedOverThePressIsForgotten) {
    // Other is filled and has a label too, so the press can tell the two apart by identity alone.
    ZovJuicerBottling* press = LoadPress(Bottle("Bottle", 0, -0.5f, "orange"), "," + Bottle("Other", 3, -0.5f, "orange"));
    press->OnItemDragged(nullptr, DataOf("Other"));
    EXPECT_EQ(press->Bottle(), Obj("Bottle")->node()->GetComponent<ZovEmptyBottle>());
    press->OnItemDragged(nullptr, DataOf("Bottle"));
    EXPECT_EQ(press->Bottle(), nullptr);
    press->OnSubmitItem(nullptr, DataOf("Other"));
    EXPECT_EQ(press->Bottle(), Obj("Other")->node()->GetComponent<ZovEmptyBottle>());
}

}  // namespace

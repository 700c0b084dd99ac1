#include "props/food/zov_juicer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/ext/scene/transform_ext.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "props/food/zov_fruit.h"
#include "tests/props/food/liquids_scene.h"

using namespace liquids_scene;
using physics_scene::Mover;
using physics_scene::PlacePart;

namespace {

std::string Fruit(const std::string& name, float x, const std::string& id, const std::string& color) {
    return Mover(name, x, 3, R"("Fruit")", "",
                 R"({"type": "ZovDraggable"}, {"type": "ZovFruit", "m_fruitID": ")" + id + R"(", "m_color": ")" + color +
                     R"(", "m_mainSprite": {"ref": "Pic", "component": "SpriteRenderer"}})",
                 R"({"name": "Pic", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/T/mask"}]})", "[0.4, 0.4]");
}

// An empty jug with a knob and its place; `inside` are fruits already under it.
std::string JugObject(const std::string& inside = "") {
    std::string jug = Mover("Jug", 0, 0, R"("Juicer")", "",
                            R"({"type": "ZovJuicer", "m_drinkID": "", "m_button": {"ref": "Knob"}, )" + LiquidRefs() +
                                R"(}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "JuicePlace"}}]})",
                            LiquidNodes(-1, "lemon", "#FFFFFF") + R"(, {"name": "Knob"},)" + PlacePart("JuicePlace", 0, 0) +
                                (inside.empty() ? "" : "," + inside),
                            "[0.6, 0.6]");
    // The mask node carries a sorting group of its own, which would keep the fruit out of it.
    const std::string mask = R"("type": "SpriteMask", "sprite": "Sprites/T/mask"})";
    jug.replace(jug.find(mask), mask.size(), mask + R"(, {"type": "SortingGroup"})");
    return jug;
}

class JuicerTest : public LiquidsTest {
protected:
    ZovJuicer* Juicer() const { return Obj("Jug")->node()->GetComponent<ZovJuicer>(); }
    ZovFruit* FruitOf(const std::string& id) const { return Obj(id)->node()->GetComponent<ZovFruit>(); }
    ColliderTriggerData DataOf(const std::string& fruit) const {
        ColliderTriggerData data;
        data.collidedPart1 = Obj(fruit)->node()->GetComponent<ZovMoveCollider>()->m_moveCollideableData.m_moveColliderPart;
        return data;
    }
    void Put(const std::string& fruit) {
        FruitOf(fruit)->OnPlaceSubmit(Juicer(), DataOf(fruit));
        Juicer()->OnSubmitItem(nullptr, DataOf(fruit));
    }
    platform::SpriteRenderer* Juice() const { return Juicer()->m_texture.Get(); }
    float Knob() const { return std::remainder(Obj("Jug")->node()->Find("Knob")->localRotationZ(), 360.0f); }
    static void ExpectColor(platform::Color c, float r, float g, float b) {
        EXPECT_NEAR(c.r, r, 1e-3);
        EXPECT_NEAR(c.g, g, 1e-3);
        EXPECT_NEAR(c.b, b, 1e-3);
    }
};

// Red and yellow blend into their mean, rising from empty; green blended later gives the mean of
// all three. While it blends the knob is on, the fruits cannot be taken and nothing else goes in.
TEST_F(JuicerTest, BlendedJuiceIsTheMeanOfEveryFruitBlendedSinceItWasEmptied) {
    ASSERT_TRUE(LoadWithCreation(JugObject() + "," + Fruit("Red", -2, "strawberry", "#FF0000") + "," + Fruit("Yellow", 0, "banana", "#FFFF00") +
                     "," + Fruit("Green", 2, "kiwi", "#00FF00")));
    EXPECT_FALSE(Juice()->node()->activeSelf());
    EXPECT_FALSE(Juicer()->IsRefillable());
    EXPECT_FALSE(Juicer()->m_textureMask->node()->GetComponent<platform::SortingGroup>()->enabled());
    Put("Red");
    Put("Yellow");
    Juicer()->OnTap(nullptr);
    ASSERT_TRUE(Juicer()->IsBlending());
    EXPECT_TRUE(Juicer()->IsPourDisabled());
    EXPECT_EQ(Juicer()->m_drinkID, "strawberry");
    EXPECT_TRUE(Juice()->node()->activeSelf());
    EXPECT_FALSE(Obj("Red")->node()->GetComponent<ZovDraggable>()->IsActive());
    EXPECT_FALSE(Obj("Jug")->node()->GetComponent<ZovPlaceCollider>()->Disablers().empty());
    Put("Green");
    Juicer()->OnRemoveItem(nullptr, DataOf("Red"));
    EXPECT_EQ(Juicer()->FruitInside().size(), 2u);
    Run(0.3f);
    EXPECT_NEAR(Knob(), -90, 1e-3);
    EXPECT_GT(Juicer()->Level(), -1);
    EXPECT_LT(Juicer()->Level(), 0);
    Run(1);
    EXPECT_FALSE(Juicer()->IsBlending());
    EXPECT_FALSE(Juicer()->IsPourDisabled());
    EXPECT_TRUE(Juicer()->IsFull());
    ExpectColor(Juice()->color(), 1, 0.5f, 0);
    EXPECT_TRUE(Juicer()->FruitInside().empty());
    EXPECT_TRUE(InTrash("Red"));
    EXPECT_TRUE(Obj("Jug")->node()->GetComponent<ZovPlaceCollider>()->Disablers().empty());
    Run(0.25f);
    EXPECT_NEAR(Knob(), 0, 1e-3);

    Put("Green");
    Juicer()->OnTap(nullptr);
    Run(1.3f);
    ExpectColor(Juice()->color(), 2 / 3.0f, 2 / 3.0f, 0);
    EXPECT_EQ(Juicer()->BlendedColors().size(), 3u);
}

// Poured out completely, the jug forgets its juice and turns back to rest; the next blend starts
// from the fruit alone and from the empty level.
TEST_F(JuicerTest, AJugPouredDryForgetsItsJuice) {
    ASSERT_TRUE(LoadWithCreation(JugObject() + "," + Fruit("Red", -2, "strawberry", "#FF0000") + "," + Fruit("Green", 2, "kiwi", "#00FF00")));
    Put("Red");
    Juicer()->OnTap(nullptr);
    Run(1.3f);
    Juicer()->SetPouring(true);
    Run(2.6f);
    EXPECT_NEAR(Juicer()->Level(), -0.5f, 0.02f) << "twice the speed of a pitcher";
    Run(2.6f);
    EXPECT_TRUE(Juicer()->IsEmpty());
    EXPECT_FALSE(Juicer()->IsPouring());
    EXPECT_TRUE(Juicer()->BlendedColors().empty());
    EXPECT_FALSE(Juice()->node()->activeSelf());
    EXPECT_EQ(Juicer()->m_drinkID, "");
    EXPECT_NEAR(TransformExt::LocalRotation(Obj("Jug")->Parts().Trans()), 0, 1e-3) << "back at rest";
    Put("Green");
    Juicer()->OnTap(nullptr);
    ExpectColor(Juice()->color(), 0, 1, 0);
    Run(1.3f);
    ExpectColor(Juice()->color(), 0, 1, 0);
}

// A scene left mid-blend comes back blended: full jug, fruits gone, the combined colour. Colour
// entries that are not three bytes joined by "#" are skipped with a line each.
TEST_F(JuicerTest, AReloadMidBlendFinishesTheBlend) {
    ASSERT_TRUE(LoadWithCreation(JugObject(Fruit("Red", 0, "strawberry", "#FF0000") + "," + Fruit("Yellow", 0, "banana", "#FFFF00"))));
    Juicer()->ComponentJsonRead(
        R"({"m_drinkSaveModel": "", "m_fruitInside": ["Red", "Yellow"],
            "m_colorCombined": ["0#0#255", "1#2", "300#0#0", "1#2#3#4", "a#b#c", "-1#0#0", "0#0#255"], "m_isBlending": 1})",
        nullptr);
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Warning, "is not r#g#b"), 5);
    EXPECT_TRUE(Juicer()->IsFull());
    EXPECT_TRUE(Juice()->node()->activeSelf());
    ExpectColor(Juice()->color(), 0.5f, 0.25f, 0.5f);
    Step(2);
    EXPECT_TRUE(InTrash("Red"));
    const std::string saved = Juicer()->ComponentSave(nullptr, nullptr, false);
    EXPECT_NE(saved.find(R"("m_colorCombined":["0#0#255","0#0#255","255#0#0","255#255#0"])"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("m_isBlending":0)"), std::string::npos);
}

// A fruit put into a jug is clipped by its mask; taken out of any place it shows fully.
TEST_F(JuicerTest, AFruitInAJugIsMasked) {
    ASSERT_TRUE(LoadWithCreation(JugObject() + "," + Fruit("Red", -2, "strawberry", "#FF0000")));
    auto* pic = Obj("Red")->node()->Find("Pic")->GetComponent<platform::SpriteRenderer>();
    FruitOf("Red")->OnPlaceSubmit(nullptr, DataOf("Red"));
    EXPECT_EQ(pic->maskInteraction(), platform::SpriteMaskInteraction::None);
    Put("Red");
    EXPECT_EQ(pic->maskInteraction(), platform::SpriteMaskInteraction::VisibleInsideMask);
    FruitOf("Red")->OnExitPlace(nullptr, DataOf("Red"));
    EXPECT_EQ(pic->maskInteraction(), platform::SpriteMaskInteraction::None);
}

}  // namespace

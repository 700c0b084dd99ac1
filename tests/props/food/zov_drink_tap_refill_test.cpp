/*
 * Takes a drink tap through its cycle: a glass lands, the button is tapped, the glass fills, and a
 * new landing is needed before another tap counts. The landing, the taps and the removal are
 * direct calls to the tap's handlers, so only the filling depends on scene time. Results are read
 * from both sides: the tap's CanTap and Held, and the glass's level, look and refill state.
 */
#include "props/food/zov_drink_tap_refill.h"

#include <gtest/gtest.h>

#include <string>

#include "play/engine/drag/zov_draggable.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "platform/physics/collider_2d.h"
#include "tests/props/food/liquids_scene.h"

using namespace liquids_scene;

namespace {

// A lemonade tap at (x, 3) with its button and another tap area; `inside` is put on it.
std::string LemonTap(const std::string& name, float x, const std::string& inside = "") {
    // `inside` must be whole child objects without a leading comma: the comma is added here only
    // when there is something to add, since a dangling one would break the JSON list.
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) + R"(, 3, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovDrinkTapRefill", "m_tapButton": {"ref": "Button", "component": "ZovTapArea"}, "m_color": "#FFEE00",
         "m_drinkTexture": "Sprites/DefaultTextures/lemon", "m_drinkID": "lemonade"}],
      "children": [
        {"name": "Button", "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]},
        {"name": "Side", "pos": [1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]})" +
           (inside.empty() ? "" : ", " + inside) + "]}";
}

class DrinkTapTest : public LiquidsTest {
protected:
    ZovDrinkTapRefill* TapOf(const std::string& id) const { return Obj(id)->node()->GetComponent<ZovDrinkTapRefill>(); }
    platform::Collider2D* Area(const std::string& tap, const std::string& name) const {
        return Obj(tap)->node()->Find(name)->GetComponent<platform::Collider2D>();
    }
    // Only reports the landing. The tests do not bring the glass over the tap first, so one loaded
    // at x -3 still counts as standing on it.
    void Land(const std::string& tap, const std::string& glass) {
        TapOf(tap)->OnObjectLanded(Obj(glass)->node()->GetComponent<ZovGravityable>());
    }
    // Needs a glass loaded with kDrag, because the component is used without a null check.
    bool Draggable(const std::string& id) const { return Obj(id)->node()->GetComponent<ZovDraggable>()->IsActive(); }
    static constexpr const char* kDrag = R"({"type": "ZovDraggable"})";
};

// Empty, ready, filling, spent: one tap fills the glass standing on the tap, which stays put
// until it is full; the tap waits for the next glass to land.
TEST_F(DrinkTapTest, OneTapFillsTheGlassStandingOnItAndTheTapWaitsForTheNext) {
    ASSERT_TRUE(Load(LemonTap("Tap", 0) + "," + Glass("Glass", -3, 0, -0.5f, "cola", "#FFFFFF", "", "", kDrag)));
    ZovDrinkTapRefill* tap = TapOf("Tap");
    tap->OnTap(Area("Tap", "Button"));
    EXPECT_FALSE(tap->CanTap()) << "no glass";

    Land("Tap", "Glass");
    EXPECT_TRUE(tap->CanTap());
    tap->OnTap(Area("Tap", "Side"));
    EXPECT_FALSE(Drink("Glass")->IsRefilling()) << "not the button";
    tap->OnTap(Area("Tap", "Button"));
    EXPECT_TRUE(Drink("Glass")->IsRefilling());
    EXPECT_FALSE(Draggable("Glass")) << "held while it fills";
    EXPECT_FALSE(tap->CanTap());
    EXPECT_EQ(Drink("Glass")->m_drinkID, "lemonade");
    // From -0.5 to the brim at 0 takes about 1.7 s at the 0.3 a second a glass rises in the
    // drinkable tests. The glass was partly full with another pattern, so the run also has to
    // cover the cross-fade that starts about 1 s in.
    Run(2.0f);
    EXPECT_TRUE(Drink("Glass")->IsFull());
    EXPECT_TRUE(Draggable("Glass"));
    EXPECT_EQ(SpriteOf(Drink("Glass")->m_texture.Get()), "lemon");
    EXPECT_EQ(Drink("Glass")->TextureColor(), platform::Color32(255, 238, 0, 255));

    // Spent until a glass lands again; a full one gets nothing.
    tap->OnTap(Area("Tap", "Button"));
    EXPECT_FALSE(Drink("Glass")->IsRefilling());
    Land("Tap", "Glass");
    tap->OnTap(Area("Tap", "Button"));
    EXPECT_FALSE(Drink("Glass")->IsRefilling());
    EXPECT_FALSE(tap->CanTap());
}

TEST_F(DrinkTapTest, AGlassTakenOffWhileItFillsFillsToTheBrimOnItsOwn) {
    ASSERT_TRUE(Load(LemonTap("Tap", 0) + "," + Glass("Glass", -3, 0, -0.5f, "cola", "#FFFFFF", "", "", kDrag)));
    Land("Tap", "Glass");
    TapOf("Tap")->OnTap(Area("Tap", "Button"));
    TapOf("Tap")->OnObjectRemoved(Obj("Glass")->node()->GetComponent<ZovGravityable>());
    // With the callback cleared, the end of the fill cannot reach a tap that has already let go of
    // this glass.
    EXPECT_FALSE(Drink("Glass")->OnGlassFull);
    EXPECT_EQ(TapOf("Tap")->Held(), nullptr);
    Run(2.0f);
    EXPECT_TRUE(Drink("Glass")->IsFull());
    EXPECT_FALSE(Drink("Glass")->IsRefilling());
}

// A glass authored on the tap is ready at once unless full, and can be picked up.
TEST_F(DrinkTapTest, AGlassAuthoredOnTheTapIsReadyUnlessFull) {
    // No landing is reported here, so readiness has to come from the glasses being children of the
    // tap at load.
    ASSERT_TRUE(Load(LemonTap("Half", 0, Glass("HalfGlass", 0, 0, -0.5f)) + "," + LemonTap("Full", 4, Glass("FullGlass", 0, 0, 0))));
    EXPECT_TRUE(TapOf("Half")->CanTap());
    EXPECT_EQ(TapOf("Half")->Held(), Drink("HalfGlass"));
    EXPECT_FALSE(TapOf("Full")->CanTap());
}

}  // namespace

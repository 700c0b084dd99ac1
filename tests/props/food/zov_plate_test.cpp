/*
 * Covers the rules for stacking plates and standing them in a rack. A plate carrying another plate
 * closes its surface, a plate with anything on it may neither be stacked nor racked, and an empty
 * one is turned upright in a rack slot. Most checks call the plate's callbacks and validity tests
 * directly on a scene loaded once per test; only the rack test waits for a plate to move.
 */
#include "props/food/zov_plate.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/ext/scene/transform_ext.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "tests/props/food/cooking_scene.h"

using namespace cooking_scene;

namespace {

// `onIt` is nested under the dish, so a stack or a laden plate exists from loading on, without any
// drop having been played.
std::string Plate(const std::string& name, float x, const std::string& onIt = "") {
    return Prop(name, x, 0.1f, R"("Plate")",
                R"({"type": "ZovSurface", "m_unmoveCollideableData": )" + Parts({"Parts/Dish"}) +
                    R"(}, {"type": "ZovStickable"}, {"type": "ZovPlate"})",
                SurfacePart("Dish", 0, 0.1f, onIt));
}

class PlateTest : public CookingSceneTest {
protected:
    void SetUp() override {
        CookingSceneTest::SetUp();
        // Each plate stands for one case: Lower carries a plate, Laden carries food, Free is
        // empty, and Stood is already in the rack. The third slot is spelled in lower case on
        // purpose, to tell the case-sensitive name test from the one that ignores case.
        LoadKitchen(
            N("Counter", 0, -1, "",
              Plate("Lower", -2, Plate("Upper", 0)) + "," + Plate("Laden", 0, Prop("Cake", 0, 0.1f, R"("Food")", "")) +
                  "," + Plate("Free", 2)) +
            "," +
            N("Rack", 0, 1, R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" +
                                Parts({"VerticalPlatePlacePart1", "VerticalPlatePlacePart2", "verticalplateplacepart3"}) +
                                "}",
              Place("VerticalPlatePlacePart1", -1, 0.5f, Plate("Stood", 0), "[0.3, 1]") + "," +
                  Place("VerticalPlatePlacePart2", 0, 0.5f, "", "[0.3, 1]") + "," +
                  Place("verticalplateplacepart3", 1, 0.5f, "", "[0.3, 1]")));
    }
    ZovPlate* PlateAt(const std::string& path) { return Get<ZovPlate>(path); }
    ZovGravityable* Faller(const std::string& path) { return Get<ZovGravityable>(path); }
    // The upright turn is applied to the Parts child, so that is where the angle is read, not on
    // the plate's root.
    float PartsAngle(const std::string& path) { return TransformExt::LocalRotation(Find("Content")->Find(path + "/Parts")); }

    const std::string upper = "Counter/Lower/Parts/Dish/Upper";
};

TEST_F(PlateTest, APlateUnderAPlateTakesNothingUntilTheUpperOneIsLifted) {
    ZovPlate* lower = PlateAt("Counter/Lower");
    EXPECT_FALSE(lower->Surface()->IsAccessible()) << "it starts with a plate on it";
    EXPECT_TRUE(PlateAt("Counter/Laden")->Surface()->IsAccessible()) << "food on a plate does not block it";
    // Only the callback runs; Upper stays where it is in the scene. The surface must therefore
    // react to the object it is told about, which also lets the test report the same plate as
    // landed again further down.
    lower->OnObjectRemoved(Faller(upper));
    EXPECT_TRUE(lower->Surface()->IsAccessible());
    // The cake was never on this plate. It serves as an object that is not a plate, to show that
    // neither its leaving nor its landing changes access.
    lower->OnObjectRemoved(Faller("Counter/Laden/Parts/Dish/Cake"));
    lower->OnSelectedSurface(Faller("Counter/Laden/Parts/Dish/Cake"));
    EXPECT_TRUE(lower->Surface()->IsAccessible()) << "food landing on it blocks nothing";
    lower->OnSelectedSurface(Faller(upper));
    EXPECT_FALSE(lower->Surface()->IsAccessible());
    lower->Surface()->ClearOnStartDrag();
    EXPECT_FALSE(lower->Surface()->IsAccessible()) << "a drag start does not clear it";
}

TEST_F(PlateTest, APlateLandsOnlyOnAnEmptyPlateAndOnlyAnEmptyPlateGoesIntoARack) {
    ZovPlate* free = PlateAt("Counter/Free");
    auto* laden = Get<ZovSurfacePart>("Counter/Laden/Parts/Dish");
    // Makes sure the cake is really counted on the dish. Without it the refusal below could have
    // some other cause.
    ASSERT_GE(laden->ZovObjectCount, 1);
    EXPECT_FALSE(free->IsValidSurface(laden));
    EXPECT_TRUE(free->IsValidSurface(Get<ZovSurfacePart>(upper + "/Parts/Dish")));

    // Points at the second slot, because Stood already occupies the first.
    auto* slot1 = Get<ZovPlaceColliderPart>("Rack/VerticalPlatePlacePart2");
    auto* slot3 = Get<ZovPlaceColliderPart>("Rack/verticalplateplacepart3");
    EXPECT_TRUE(free->IsValidToCollide(slot1));
    EXPECT_FALSE(PlateAt("Counter/Laden")->IsValidToCollide(slot1));
    EXPECT_FALSE(PlateAt("Counter/Laden")->IsValidToCollide(slot3)) << "the collide test ignores case";
}

TEST_F(PlateTest, AnEmptyPlateStandsUprightInARackSlotAndAgainAfterAReload) {
    // Loaded standing in slot 1: upright at once, its centre half a plate above the slot's bottom.
    platform::Node* stood = Find("Content")->Find("Rack/VerticalPlatePlacePart1/Stood");
    EXPECT_NEAR(PartsAngle("Rack/VerticalPlatePlacePart1/Stood"), 90, 0.01f);
    // The slot is 1 high and centred on its node, so its bottom is at -0.5; half a plate of 0.2
    // above that gives -0.3.
    EXPECT_NEAR(stood->localPosition().y, -0.3f, 1e-3);

    ZovPlate* free = PlateAt("Counter/Free");
    // The lower-case slot comes first, while the plate is still on the counter. The wait matches
    // the one after the successful try, so a missing plate here means it was refused, not that it
    // was still moving.
    free->OnPlaceSubmit(nullptr, Touch("Counter/Free", "Rack/verticalplateplacepart3"));
    Seconds(0.4f);
    EXPECT_EQ(Find("Content")->Find("Rack/verticalplateplacepart3/Free"), nullptr) << "the stick test keeps its case";
    free->OnPlaceSubmit(nullptr, Touch("Counter/Free", "Rack/VerticalPlatePlacePart2"));
    Seconds(0.4f);
    platform::Node* placed = Find("Content")->Find("Rack/VerticalPlatePlacePart2/Free");
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(PartsAngle("Rack/VerticalPlatePlacePart2/Free"), 90, 0.01f);
    EXPECT_NEAR(placed->localPosition().y, -0.3f, 1e-3);
}

}  // namespace

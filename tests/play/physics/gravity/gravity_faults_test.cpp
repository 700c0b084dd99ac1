#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "play/engine/objects/zov_tween.h"
#include "play/persistence/game_data_model.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/gravity/gravityable_scale_logic.h"
#include "play/physics/gravity/zov_gravity_or_stick_decider.h"
#include "tests/play/physics/gravity_scene.h"
#include "tests/play/physics/physics_scene.h"

using namespace gravity_scene;
using platform::Vector2;

namespace {

const std::string kTable = Surface("Table", 0, -2, "[4, 0.2]");

class GravityFaultsTest : public GravitySceneTest {
protected:
    ZovGravityOrStickDecider* Decider() { return dynamic_cast<ZovGravityOrStickDecider*>(game->GravOrStickDecider()); }
    ZovCollisionController* Collision() {
        return dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
    }
};

// A gravitable on a plain child node belongs to the object's bag but cannot move its root: the
// fall is refused before the object is recorded on, or moved under, any surface.
TEST_F(GravityFaultsTest, InitFallWithoutAGravitableOnTheObjectsOwnNodeCommitsNothing) {
    Load(kTable + R"(, {"name": "Box", "pos": [0, 0, 0], "components": [{"type": "ZovObject", "m_bottom": {"ref": "Bottom"}}],
        "children": [{"name": "Bottom", "pos": [0, -0.45, 0], "components": [{"type": "BoxCollider2D", "size": [1, 0.1],
            "enabled": false}]}, {"name": "Inner", "components": [{"type": "ZovGravityable"}]}]})");
    ZovObject* box = Obj("Box");
    platform::Node* parent = box->node()->parent();
    EXPECT_FALSE(Gravity()->InitFall(box, {0, 0}, false));
    EXPECT_EQ(Gravity()->GetSurfacePart(box), nullptr);
    EXPECT_EQ(Part("Table/Parts/TableTop")->ZovObjectCount, 0);
    EXPECT_EQ(box->node()->parent(), parent);
}

// A fall cancelled and started again before the frame's step keeps running: the cancel's done
// mark must not take the new fall out.
TEST_F(GravityFaultsTest, RestartedFallIsNotEndedByTheCancelledOnesMark) {
    Load(kTable + ", " + Cup("Cup", 0, 2));
    ZovObject* cup = Obj("Cup");
    Decider()->Decide(cup, {});
    ASSERT_TRUE(Gravity()->IsFalling(G(cup)));
    G(cup)->ForceStop();
    Gravity()->SetFall(G(cup), Part("Table/Parts/TableTop"), {0, -1.9f}, {0, 0});
    Step(1, dt);
    EXPECT_TRUE(Gravity()->IsFalling(G(cup)));
    EXPECT_TRUE(G(cup)->IsMoving());
    Settle(cup);
    EXPECT_NEAR(BottomY(cup), -1.9f, 1e-3);
}

// The landing x per outside offset, for a 1 wide bottom box centred at 1.8 over a table spanning
// -2 to 2: an unmeasurable offset keeps the box's centre.
TEST_F(GravityFaultsTest, LandedPosAcrossPerOffset) {
    Load(kTable + ", " + Cup("Cup", 1.8f, 0));
    ZovObject* cup = Obj("Cup");
    auto* top = Part("Table/Parts/TableTop")->BoxCollider();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector2 offset;
        bool centre;
        float x, y;
    };
    const Case cases[] = {
        {{nan, 0}, false, 1.8f, -1.9f},   // unmeasurable: where it is
        {{0, 0}, false, 1.5f, -1.9f},     // inside: pulled in by the overhang
        {{-1, 0}, false, -1.5f, -1.9f},   // out on the left: left edges aligned
        {{1, 0}, false, 1.5f, -1.9f},     // out on the right: right edges aligned
        {{0, -1}, false, 1.5f, -2.1f},    // below the scene: the surface's bottom border
        {{0, 0}, true, 0.0f, -1.9f},      // centred on the part's node
    };
    for (const Case& c : cases) {
        const Vector2 at = Gravity()->GetLandedPos(top, G(cup), c.offset, c.centre);
        EXPECT_NEAR(at.x, c.x, 1e-4) << c.offset.x << "," << c.offset.y << " centre " << c.centre;
        EXPECT_NEAR(at.y, c.y, 1e-4) << c.offset.x << "," << c.offset.y << " centre " << c.centre;
    }
}

// A dive that comes to rest while the scale-back tween still runs asks again until the tween is
// done, so the fall ends with the object's root on the water line.
TEST_F(GravityFaultsTest, DiveRestingDuringTheScaleBackStillFinishes) {
    Load(Surface("Pond", 0, -2, "[4, 0.2]", R"(, "m_isWaterSurface": true)") + ", " + Cup("Duck", 0, 0));
    ZovObject* duck = Obj("Duck");
    Decider()->Decide(duck, {});
    ASSERT_TRUE(G(duck)->IsMoving());
    const float line = G(duck)->FinalPos().y;
    bool dived = false;
    int frames = 0;
    for (; frames < 400 && G(duck)->IsMoving(); ++frames) {
        const bool diving = G(duck)->Movement()->IsDiving();
        dived = dived || diving;
        // Keeps the scale-back running up to the dive's last frame.
        if (diving) G(duck)->ScaleLogic()->ScaleTween();
        Step(1, dt);
    }
    EXPECT_TRUE(dived);
    EXPECT_FALSE(G(duck)->IsMoving());
    EXPECT_FALSE(Gravity()->IsFalling(G(duck)));
    EXPECT_NEAR(duck->node()->localPosition().y, line, 1e-4);
}

// Cancelling a hop stops it where it is: the hop tween does not carry the object on up.
TEST_F(GravityFaultsTest, ForceStopAlsoStopsTheHop) {
    Load(Surface("Table", 0, -2, "[4, 0.2]", "", Cup("Cup", 0, 0.6f)));
    ZovObject* cup = Obj("Cup");
    G(cup)->Jump();
    Step(3, dt);
    ASSERT_TRUE(cup->Tweener().IsTweenPlaying("tw_small_jump"));
    G(cup)->ForceStop();
    const float y = Y(cup);
    Step(30, dt);
    EXPECT_FALSE(cup->Tweener().IsTweenPlaying("tw_small_jump"));
    EXPECT_FALSE(G(cup)->IsJumpReleasing);
    EXPECT_FALSE(G(cup)->IsMoving());
    EXPECT_NEAR(Y(cup), y, 1e-4);
}

// A hop while another object is dragged over a place leaves that drag's touch alone: only the
// collision controller's own dragged object is submitted, and only when it is the one released.
TEST_F(GravityFaultsTest, HopDuringADragLeavesTheDraggedObjectsTouches) {
    res.Write("Data/TypeTable.json", R"({"m_commonObjectColsData": [{"m_type": "Holdable", "m_collideWith": [
        {"m_colliderID": "ColliderPart", "m_comparisonType": "EndsWith", "m_stickMode": "ObjectCenterToParent"}]}]})");
    gameFields = R"(, "m_commonObjectColData": "Data/TypeTable")";
    Load(physics_scene::Mover("Pear", -3, 0, R"("Holdable")") + ", " +
         physics_scene::Place("Plate", 2, 0, {"PlateColliderPart"}, {physics_scene::PlacePart("PlateColliderPart", 0, 0)}) +
         ", " + Surface("Table", -2, -2, "[2, 0.2]", "", Cup("Cup", 0, 0.6f)));
    ZovObject* pear = Obj("Pear");
    Collision()->OnObjectStartDrag(pear);
    pear->node()->SetPosition({2.2f, 0, 0});
    Step(1, dt);
    ASSERT_EQ(Collision()->CollidedWith().size(), 1u);
    G(Obj("Cup"))->Jump();
    EXPECT_EQ(Collision()->CollidedWith().size(), 1u);
    EXPECT_EQ(Collision()->DraggedObj(), pear);
    EXPECT_TRUE(Gravity()->GetSurfacePart(Obj("Cup")));
}

// A trashed object goes to the front group at once, even dropped over a surface.
TEST_F(GravityFaultsTest, TrashedObjectGoesStraightToTheFrontGroup) {
    Load(kTable + ", " + Cup("Cup", 0, 0));
    ZovObject* cup = Obj("Cup");
    cup->Trashed = true;
    bool noDestination = false;
    Decider()->Decide(cup, [&] { noDestination = true; });
    EXPECT_TRUE(noDestination);
    EXPECT_EQ(cup->node()->parent(), Find("FrontGroup"));
    EXPECT_FALSE(G(cup)->IsMoving());
}

// Saving mid-fall writes the landing pose: where it will rest, its default scale, upright parts.
TEST_F(GravityFaultsTest, SavingWhileFallingStoresTheLandedPose) {
    Load(kTable + ", " + Cup("Cup", 0.5f, 1));
    ZovObject* cup = Obj("Cup");
    cup->node()->SetLocalScale({1.15f, 1.15f, 1});
    Decider()->Decide(cup, {});
    Step(2, dt);
    ObjectData data;
    data.m_partsData = std::make_shared<ObjectChildData>();
    data.m_partsData->m_rotation = 12;
    const std::string record = G(cup)->ComponentSave(nullptr, &data, false);
    EXPECT_NE(record.find("\"m_isMoving\":1"), std::string::npos) << record;
    const Vector2 final = G(cup)->FinalPos();
    EXPECT_NEAR(data.PositionX(), final.x, 1e-3);
    EXPECT_NEAR(data.PositionY(), final.y, 1e-3);
    EXPECT_NEAR(data.ScaleX(), 1.0, 1e-9);
    EXPECT_EQ(data.m_partsData->m_rotation, 0);
    Settle(cup);
    EXPECT_NE(G(cup)->ComponentSave(nullptr, &data, false).find("\"m_isMoving\":0"), std::string::npos);
}

// Two falls that end in the same frame are both taken out after that frame's step.
TEST_F(GravityFaultsTest, FallsEndingInTheSameFrameAreBothTakenOut) {
    Load(kTable + ", " + Cup("A", -1, -0.9f) + ", " + Cup("B", 1, -0.9f));
    Decider()->Decide(Obj("A"), {});
    Decider()->Decide(Obj("B"), {});
    ASSERT_EQ(Gravity()->Falling().size(), 2u);
    int frames = 0;
    while (Gravity()->Falling().size() == 2 && frames < 120) {
        Step(1, dt);
        ++frames;
    }
    EXPECT_TRUE(Gravity()->Falling().empty());
}

}  // namespace

namespace {

class ReleaseOutcomeTest : public GravityFaultsTest {
protected:
    void SetUp() override {
        GravityFaultsTest::SetUp();
        res.Write("Data/TypeTable.json", R"({"m_commonObjectColsData": [
            {"m_type": "Holdable", "m_collideWith": [
                {"m_colliderID": "ColliderPart", "m_comparisonType": "EndsWith", "m_stickMode": "ObjectCenterToParent"}]},
            {"m_type": "Food"}]})");
        gameFields = R"(, "m_commonObjectColData": "Data/TypeTable")";
    }
    static std::string TapArea() {
        return R"({"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
            {"type": "ZovTapArea"}]})";
    }
};

// Dropped on a place that takes it, the object sticks there instead of falling to the table below.
TEST_F(ReleaseOutcomeTest, DroppedOnAPlaceItSticks) {
    Load(physics_scene::Mover("Pear", -2, 0, R"("Holdable")", "", R"({"type": "ZovDraggable"}, {"type": "ZovGravityable"})",
                              TapArea()) + ", " +
         physics_scene::Place("Plate", 1.5f, 0, {"PlateColliderPart"}, {physics_scene::PlacePart("PlateColliderPart", 0, 0)}) +
         ", " + Surface("Table", 1.5f, -2, "[4, 0.2]"));
    ZovObject* pear = Obj("Pear");
    Grab(-2, 0);
    for (float x = -1.5f; x <= 1.5f; x += 0.5f) Move(Px(x, 0));
    Up(Px(1.5f, 0));
    Step(30, dt);
    auto* plate = Find("Plate/PlateColliderPart")->GetComponent<ZovPlaceColliderPart>();
    ASSERT_TRUE(plate);
    EXPECT_EQ(pear->node()->parent(), plate->node());
    EXPECT_EQ(Collision()->GetPlacePart(pear), plate);
    EXPECT_EQ(Gravity()->GetSurfacePart(pear), nullptr);
    EXPECT_FALSE(G(pear)->IsMoving());
}

// A food stacker's part takes one food object at a time, centred, and never anything else.
TEST_F(ReleaseOutcomeTest, FoodStackerTakesOneFoodAtATime) {
    auto food = [](const std::string& name, float x, const std::string& type) {
        return physics_scene::Mover(name, x, 1, type, "", R"({"type": "ZovGravityable"})");
    };
    Load(R"({"name": "Tray", "pos": [0, -2, 0], "components": [{"type": "ZovObject", "m_bottom": {"ref": "Bottom"}},
            {"type": "ZovGravityable", "m_isFoodStacker": true},
            {"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "TrayTop"}}]}],
          "children": [{"name": "Bottom", "pos": [0, -0.1, 0], "components": [{"type": "BoxCollider2D", "size": [2, 0.1],
              "enabled": false}]},
            {"name": "TrayTop", "layer": "Surface", "components": [{"type": "BoxCollider2D", "size": [2, 0.2],
              "isTrigger": true}, {"type": "ZovSurfacePart"}]}]}, )" +
         Surface("Floor", 0, -2.8f, "[8, 0.2]") + ", " + food("Bun", 0.3f, R"("Food")") + ", " +
         food("Cake", -0.3f, R"("Food")") + ", " + food("Spoon", 0.6f, R"("Holdable")"));
    auto* tray = Part("Tray/TrayTop");
    ASSERT_TRUE(tray);
    Decider()->Decide(Obj("Spoon"), {});
    EXPECT_NE(Gravity()->GetSurfacePart(Obj("Spoon")), tray);
    Decider()->Decide(Obj("Bun"), {});
    EXPECT_EQ(Gravity()->GetSurfacePart(Obj("Bun")), tray);
    EXPECT_TRUE(tray->IsStackedWithFood);
    Settle(Obj("Bun"));
    EXPECT_NEAR(X(Obj("Bun")), 0.0f, 1e-3);
    Decider()->Decide(Obj("Cake"), {});
    EXPECT_NE(Gravity()->GetSurfacePart(Obj("Cake")), tray);
    // Taking the bun off frees the tray for the next.
    Gravity()->OnObjectStartDrag(Obj("Bun"));
    EXPECT_FALSE(tray->IsStackedWithFood);
    EXPECT_EQ(tray->ZovObjectCount, 0);
    Obj("Cake")->node()->SetPosition({0, 1, 0});
    Decider()->Decide(Obj("Cake"), {});
    EXPECT_EQ(Gravity()->GetSurfacePart(Obj("Cake")), tray);
}

}  // namespace

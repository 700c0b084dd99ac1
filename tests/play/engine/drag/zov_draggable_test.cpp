#include <gtest/gtest.h>

#include "framework/ext/scene/transform_ext.h"
#include "play/engine/drag/draggable_scale_logic.h"
#include "play/engine/objects/zov_object_parts.h"
#include "tests/play/physics/gravity_scene.h"

using namespace gravity_scene;
using platform::Vector2;

namespace {

class DraggableTest : public GravitySceneTest {
protected:
    float PartsRotation(ZovObject* o) { return TransformExt::LocalRotation(o->Parts().Trans()); }
};

TEST_F(DraggableTest, SizeDecidesBigAtSevenSquareUnits) {
    struct Case {
        float w, h;
        bool big;
    };
    const Case cases[] = {{2, 3.5f, true}, {2, 3.4f, false}, {1, 1, false}};
    std::string content;
    for (int i = 0; i < 3; ++i)
        content += std::string(i ? ", " : "") + Cup("C" + std::to_string(i), i * 2.5f - 2.5f, 0, cases[i].w, cases[i].h);
    Load(content);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(D(Obj("C" + std::to_string(i)))->m_isBigObject, cases[i].big) << cases[i].w << "x" << cases[i].h;
}

// A small cup slides up until the point 0.5 under its bottom edge meets the finger, then follows
// rigidly; it grows by 0.15 and its parts tilt to the drag angle.
TEST_F(DraggableTest, SmallObjectLiftsAboveTheFingerGrowsAndTilts) {
    Load(Cup("Cup", 0, 0));
    ZovObject* cup = Obj("Cup");
    Grab(0, 0);
    ASSERT_TRUE(D(cup)->HasDragged());
    EXPECT_EQ(cup->node()->parent(), game->DragLayer());
    const Vector2 dif = D(cup)->DragDif();
    // The drag began 0.3 to the right of the object's centre.
    EXPECT_NEAR(dif.x, 0.3f, 1e-4);
    const float firstY = Y(cup);
    Step(15, dt);
    // Finger at (0, 0): root = finger - grab offset - (the point 0.5 under the bottom edge, at -1,
    // minus the finger where the drag began).
    EXPECT_NEAR(X(cup), 0.0f, 1e-3);
    EXPECT_NEAR(Y(cup), 1.0f, 1e-3);
    EXPECT_LT(firstY, Y(cup));
    EXPECT_NEAR(cup->node()->localScale().x, 1.15f, 1e-3);
    EXPECT_NEAR(PartsRotation(cup), 10.0f, 1e-2);
    Move(Px(1, -1));
    EXPECT_NEAR(X(cup), 1.0f, 1e-3);
    EXPECT_NEAR(Y(cup), 0.0f, 1e-3);
}

// Let go before it has finished growing (0.2 s), the cup still ends at its own size: the shrink
// is not undone by the rest of the grow.
TEST_F(DraggableTest, AReleaseBeforeTheGrowEndsLeavesTheObjectAtItsOwnSize) {
    Load(Cup("Cup", 0, 0));
    ZovObject* cup = Obj("Cup");
    Grab(0, 0);
    ASSERT_TRUE(D(cup)->HasDragged());
    EXPECT_LT(cup->node()->localScale().x, 1.15f - 1e-3);
    Up(Px(0, 0));
    Step(30, dt);
    EXPECT_NEAR(cup->node()->localScale().x, 1.0f, 1e-4);
}

// A big object keeps the grab point and is raised by half of the height it gained.
TEST_F(DraggableTest, BigObjectKeepsTheGrabPointRaisedByHalfItsGrowth) {
    Load(Cup("Crate", 0, 0, 2, 4));
    ZovObject* crate = Obj("Crate");
    Grab(0, 1);
    Step(15, dt);
    Move(Px(1, 0));
    const Vector2 dif = D(crate)->DragDif();
    EXPECT_NEAR(X(crate), 1 - dif.x, 1e-3);
    EXPECT_NEAR(Y(crate), 0 - dif.y + 0.3f, 1e-3);
}

// The grab offset is in the drag layer's own space, like the drag position: under a scaled drag
// layer the object keeps its distance from the finger.
TEST_F(DraggableTest, ScaledDragLayerKeepsTheObjectUnderTheFinger) {
    Load(Cup("Crate", 0, 0, 3, 3));
    game->DragLayer()->SetLocalScale({2, 2, 1});
    ZovObject* crate = Obj("Crate");
    Grab(0.5f, 0);
    // The drag began at x 0.8, 0.8 right of the centre.
    Move(Px(1.5f, 0));
    EXPECT_NEAR(X(crate), 0.7f, 1e-3);
}

// Objects lacking what the lift reads still drag: without measured parts the object counts as
// big; without a "Parts" node nothing tilts; a small object without a bottom box gets no lift.
TEST_F(DraggableTest, MissingPartsOrBottomStillDrag) {
    Load(Cup("Bare", -2, 0, 1, 1, "", false, true) + ", " +
         Cup("NoBottom", 2, 0, 1, 1, "", true, false, R"(, "m_manualDecideBigObject": true)"));
    ZovObject* bare = Obj("Bare");
    ZovObject* noBottom = Obj("NoBottom");
    EXPECT_TRUE(D(bare)->m_isBigObject);
    // Both drags begin 0.3 right of where the finger comes back to: no lift, only that offset.
    Grab(-2, 0);
    Step(15, dt);
    EXPECT_NEAR(X(bare), -2.3f, 1e-3);
    EXPECT_NEAR(Y(bare), 0.0f, 1e-3);
    Up(Px(-2, 0));

    EXPECT_FALSE(D(noBottom)->m_isBigObject);
    Grab(2, 0);
    Step(15, dt);
    EXPECT_NEAR(X(noBottom), 1.7f, 1e-3);
    EXPECT_NEAR(Y(noBottom), 0.0f, 1e-3);
    EXPECT_NEAR(PartsRotation(noBottom), 10.0f, 1e-2);
    Up(Px(2, 0));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

// Let go where nothing takes it, the object goes to the front group and undoes its lift.
TEST_F(DraggableTest, ReleaseWithNoDestinationGoesToTheFrontGroupAndUndoesTheLift) {
    Load(Cup("Cup", 0, 0));
    ZovObject* cup = Obj("Cup");
    Grab(0, 0);
    Step(15, dt);
    Up(Px(0, 0));
    EXPECT_FALSE(D(cup)->HasDragged());
    EXPECT_FALSE(cup->IsInAction);
    EXPECT_EQ(cup->node()->parent(), Find("FrontGroup"));
    Step(15, dt);
    EXPECT_NEAR(cup->node()->localScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(PartsRotation(cup), 0.0f, 1e-2);
    EXPECT_FALSE(D(cup)->ScaleLogic()->IsDrag());
}

}  // namespace

namespace {

// The end event is sent even when the draggable was switched off during the drag; a drag begun
// while it is off starts nothing, and the begin event is not sent.
TEST_F(DraggableTest, BeginAndEndEventsFollowTheActiveStateAtTheStart) {
    Load(Cup("Cup", 0, 0, 1, 1, R"({"type": "HeardLog"})", true, true,
             R"(, "m_hasBeginEv": true, "m_beginEv": {"m_eventId": "begin"}, "m_hasEndEv": true,
                "m_endEv": {"m_eventId": "end"})"));
    ZovObject* cup = Obj("Cup");
    Grab(0, 0);
    D(cup)->SetIsActive(false);
    Step(3, dt);
    EXPECT_TRUE(D(cup)->HasDragged());
    Up(Px(0, 0));
    EXPECT_EQ(game_scene::Journal(), (std::vector<std::string>{"heard begin", "heard end"}));

    game_scene::Journal().clear();
    Step(20, dt);
    const float x = X(cup), y = Y(cup);
    Grab(x, y);
    EXPECT_FALSE(D(cup)->HasDragged());
    EXPECT_FALSE(cup->IsInAction);
    Up(Px(x, y));
    EXPECT_EQ(game_scene::Journal(), std::vector<std::string>{});
}

}  // namespace

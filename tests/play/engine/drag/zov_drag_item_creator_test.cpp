/*
 * Simulates a finger in a loaded scene to check that dragging a dispenser makes one object from a
 * stored template and hands the same touch over to it. The template and the creator wiring are
 * prepared in SetUp, before a test loads the scene with LoadDispenser. Results are then looked up
 * by name prefix, both while the copy is held and after it is let go.
 */
#include "play/engine/drag/zov_drag_item_creator.h"

#include <gtest/gtest.h>

#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/drag/zov_draggable.h"
#include "tests/play/physics/gravity_scene.h"

using namespace platform;
using namespace gravity_scene;

namespace {

// A dispenser at (-2, 0) whose drag pulls out cups from a stored template.
class DragItemCreatorTest : public GravitySceneTest {
protected:
    void SetUp() override {
        GravitySceneTest::SetUp();
        // Stored with the .json ending, while the dispenser's m_template gives the same path
        // without it.
        res.Write("Templates/Objects/Cup.json", Cup("Cup", 0, 0));
        // A fragment for splicing into a larger JSON object, hence the leading comma here and the
        // trailing one in extraRoots.
        gameFields = R"(, "m_runtimeObjectCreator": {"ref": "/Creator", "component": "ZovRuntimeObjectCreator"})";
        extraRoots = R"({"name": "Creator", "components": [{"type": "ZovRuntimeObjectCreator",
            "m_gameController": {"ref": "/Game", "component": "ZovGameController"}}]},)";
    }
    // The flag is inverted on its way into the scene: active = false writes "m_isInactive": true.
    void LoadDispenser(bool active = true) {
        Load(R"({"name": "Dispenser", "pos": [-2, 0, 0], "components": [{"type": "ZovObject"},
            {"type": "ZovDragItemCreator", "m_template": "Templates/Objects/Cup", "m_namePrefix": "cup",
             "m_isInactive": )" + std::string(active ? "false" : "true") + R"(}],
            "children": [{"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                         {"type": "ZovTapArea"}]}]})");
    }
    // The play objects made from the template so far.
    std::vector<ZovObject*> Copies() {
        // Both parents are searched because a copy sits under the drag layer only while it is
        // held. The prefix test is case sensitive, so "cup" from m_namePrefix counts and a node
        // called "Cup" does not.
        std::vector<ZovObject*> out;
        for (ZovObject* o : Find("DragLayer")->GetComponentsInChildren<ZovObject>(true))
            if (o->node()->name().starts_with("cup")) out.push_back(o);
        for (ZovObject* o : Find("Content")->GetComponentsInChildren<ZovObject>(true))
            if (o->node()->name().starts_with("cup")) out.push_back(o);
        return out;
    }
};

TEST_F(DragItemCreatorTest, DraggingTheDispenserPullsOutACopyThatTheSameFingerDrags) {
    LoadDispenser();
    Down(Px(-2, 0));
    Move(Px(-1.7f, 0));  // past the threshold: the dispenser's drag starts
    Move(Px(-1.5f, 0.5f));  // the first move makes the copy under the finger
    std::vector<ZovObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    ZovObject* cup = copies[0];
    // No second Down was sent, so a drag on the copy shows that the running touch was passed to
    // it.
    EXPECT_TRUE(D(cup)->HasDragged());
    Move(Px(1, 1));
    Move(Px(1.2f, 1));
    EXPECT_GT(X(cup), 0.5f) << "the copy follows the finger";
    Up(Px(1.2f, 1));
    Settle(cup);
    EXPECT_FALSE(D(cup)->HasDragged());
    EXPECT_EQ(Copies().size(), 1u) << "one drag, one copy";
    EXPECT_NEAR(Find("Dispenser")->position().x, -2, 1e-4) << "the dispenser stays";
}

TEST_F(DragItemCreatorTest, AnInactiveDispenserGivesNothing) {
    LoadDispenser(false);
    Down(Px(-2, 0));
    Move(Px(-1.7f, 0));
    Move(Px(-1.5f, 0.5f));
    Up(Px(-1.5f, 0.5f));
    EXPECT_TRUE(Copies().empty());
}

}  // namespace

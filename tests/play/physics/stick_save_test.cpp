/*
 * Takes a location through a full save and reload while a stick is still running. The set-up
 * writes the cup's template and the room as JSON, and entering the location builds the scene from
 * them. The test starts a stick by hand, saves part way through it, enters again and checks the
 * rebuilt cup. Nodes and components are looked up by path after each entry, because the second one
 * builds its own objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ext/scene/transform_ext.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/object_progress_saver.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/physics/stick/zov_stickable.h"
#include "tests/play/persistence/location_scene.h"

using namespace location_scene;
using platform::Node;

namespace {

// The test location with a real mover and a real place: the cup sticks into the shelf's top.
class StickSaveTest : public LocationTest {
protected:
    // The layer controller's maker has to be registered, and both templates written, before the
    // test calls Enter, which builds the game from them.
    void SetUp() override {
        LocationTest::SetUp();
        ZovGameController::SetControllerMaker(ComponentControllerKind::Layer, [](ZovGameController& g) {
            return std::make_unique<ZovLayerController>(&g, g.ObjectsRoot(), g.DragLayer());
        });
        // The trigger pairs CupCol with Top by name, so these ids must match the node names here
        // and in the room below.
        res.Write("Templates/Objects/Cup.json", R"({"name": "Cup", "components": [{"type": "ZovObject"},
            {"type": "TemplatePath", "m_path": "Cup"}, {"type": "KeptCount"}, {"type": "KeptCount"},
            {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "CupCol"}},
             "m_collisionTriggers": [{"m_colliderId": "CupCol", "m_otherColliderId": "Top",
                                      "m_senderEv": {"m_eventId": "ev_col_CupCol_Top"}}]},
            {"type": "ZovStickable"}],
            "children": [{"name": "Parts", "children": [{"name": "Body"}]},
                         {"name": "CupCol", "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5]},
                                                           {"type": "ZovMoveColliderPart"}]}]})");
        const std::string room = std::string("Templates/ClonedSceneNodes/") + kLocation + "/";
        res.Write(room + "GameplayGroup.json", R"({"name": "GameplayGroup", "children": [
            {"name": "Shelf", "components": [{"type": "ZovObject"},
                {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Top"}}]}],
             "children": [{"name": "Top", "components": [{"type": "BoxCollider2D", "size": [2, 1], "isTrigger": true},
                                                         {"type": "ZovPlaceColliderPart"}]}]},
            {"name": "Lamp", "components": [{"type": "ZovObject"}, {"type": "KeptCount"}]}]})");
    }

    // The path runs through Top, so a non-null result also shows that the cup is a child of the
    // place part.
    static Node* CupNode() { return Find("Content/GameplayGroup/Shelf/Top/Cup"); }
    static ZovPlaceColliderPart* Top() { return Find("Content/GameplayGroup/Shelf/Top")->GetComponent<ZovPlaceColliderPart>(); }
    static ZovCollisionController* Collision(ZovGameController* game) {
        return dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision));
    }
};

// Left in the middle of a stick, the location comes back with the object stuck where the stick
// ends, and recorded in its place again.
TEST_F(StickSaveTest, AnObjectLeftWhileStickingComesBackStuckWhereTheStickEnds) {
    ZovGameController* game = Enter();
    ASSERT_TRUE(game);
    ASSERT_TRUE(CupNode());
    EXPECT_EQ(Top()->ZovObjectCount, 1) << "the layout's cup lies in the top from the start";
    ZovObject* cup = CupNode()->GetComponent<ZovObject>();
    EXPECT_EQ(Collision(game)->GetPlacePart(cup), Top());

    // The rule's turn of 20 and scale of 1.5 are the values expected after the reload.
    StickableEv rule("ev_stick", "ev_stuck", {0, 0}, 20, StickMode::ObjectCenterToParent, true);
    rule.m_duration = 0.3f;
    rule.m_scaleTo = {1.5f, 1.5f};
    auto* stickable = cup->ComponentSystem().GetComponent<ZovStickable>();
    // The stick is started directly, with no drag or event. The cup already lies in Top, so the
    // count must stay at 1 and not rise to 2.
    stickable->DoStick(rule, Find("Content/GameplayGroup/Shelf")->GetComponent<ZovObject>(), Top(), cup,
                       Find("Content/GameplayGroup/Shelf/Top/Cup/CupCol")->GetComponent<ZovMoveColliderPart>());
    // The steps must end before the 0.3 s move does, or the save would record a finished stick and
    // miss the case under test.
    Step(4, kDt);
    ASSERT_TRUE(stickable->IsSticking());
    game->Save();

    game = Enter();
    ASSERT_TRUE(game);
    Node* back = CupNode();
    ASSERT_TRUE(back);
    // The position is local to Top, so zero means the cup's centre lies on Top's origin, where
    // this mode ends.
    EXPECT_NEAR(back->localPosition().x, 0, 1e-3);
    EXPECT_NEAR(back->localPosition().y, 0, 1e-3);
    EXPECT_NEAR(back->localScale().x, 1.5f, 1e-4);
    // A stick turns the Parts child but scales the root, so the two are read from different nodes.
    EXPECT_NEAR(TransformExt::LocalRotation(back->FindChild("Parts")), 20, 1e-3);
    EXPECT_EQ(Top()->ZovObjectCount, 1);
    EXPECT_EQ(Collision(game)->GetPlacePart(back->GetComponent<ZovObject>()), Top());
    auto* again = back->GetComponent<ZovObject>()->ComponentSystem().GetComponent<ZovStickable>();
    ASSERT_TRUE(again->SaveModel);
    // The flag is the one read from the record: it shows the save was made during the stick, so
    // the end pose checked above was written before the cup had reached it.
    EXPECT_EQ(again->SaveModel->m_isSticking, 1);
}

}  // namespace

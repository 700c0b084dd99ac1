// Throwing objects away: the ordered steps of the trash, parents trashed without their children,
// garbage places swallowing destroyable objects, and the trash triggers.
#include "tests/play/engine/creation/creation_scene.h"

#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "tests/play/physics/physics_scene.h"

using namespace creation_scene;
using game_scene::Journal;
using game_scene::TouchObject;

namespace {

class DestructionTest : public CreationSceneTest {
protected:
    ZovObject* Pool() const { return Obj("TrashPool"); }
    // A trashed object is not deleted: it can still be found by its id, flagged as trashed and
    // parked at the pool's origin. The ASSERT leaves just this helper, so the calling test carries
    // on after a missing object.
    void ExpectInPool(const std::string& id) {
        ZovObject* o = Obj(id);
        ASSERT_NE(o, nullptr) << id;
        EXPECT_TRUE(o->Trashed) << id;
        EXPECT_EQ(o->node()->parent(), Pool()->node()) << id;
        EXPECT_EQ(o->node()->localPosition(), (platform::Vector3{0, 0, 0})) << id;
    }
    // Frames until `line` is in the journal (at most about five seconds).
    bool StepUntil(const std::string& line) {
        // Looks before stepping, so a line already in the journal costs no frame.
        for (int i = 0; i < 300; ++i) {
            if (!Lines(line).empty()) return true;
            Step();
        }
        return false;
    }
};

// Throws an object away while the finger still holds it. The trash has to end the drag itself,
// since the finger is lifted only afterwards; otherwise the later move would pull the cup out of
// the pool again.
TEST_F(DestructionTest, TrashingADraggedObjectEndsTheDragAndTellsTheTriggersOnce) {
    Load(TouchObject("Cup", 1, 1, R"({"type": "LiftDrag"})") + ", " + Object("Fan", -2, 0, R"({"type": "TrashHeard"})"));
    Down(Px(1, 1));
    Move(Px(1.5f, 1));
    Move(Px(2, 1));
    ASSERT_EQ(Lines("startDrag"), std::vector<std::string>{"Cup startDrag"});
    // LiftDrag has put the cup into the drag layer, so finding it in the pool later proves that
    // the trash moved it.
    ASSERT_EQ(Obj("Cup")->node()->parent(), m_game->DragLayer());
    int done = 0;
    Destruction()->ToTrash(Obj("Cup"), [&] { ++done; });
    EXPECT_EQ(Lines("endDrag"), std::vector<std::string>{"Cup endDrag"});
    ExpectInPool("Cup");
    // No frame has been stepped since ToTrash, so the callback ran inside the call.
    EXPECT_EQ(done, 1);
    // The finger still moving no longer drags it.
    Move(Px(2.5f, 1));
    Up(Px(2.5f, 1));
    ExpectInPool("Cup");
    // A second throw-away only reports done: the triggers heard of it already.
    Destruction()->ToTrash(Obj("Cup"), [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Lines("heard"), std::vector<std::string>{"Fan heard Cup trashed"});
}

// A trigger still hears its own trashing and is dropped after that. Fan therefore appears once,
// for itself, while Plant hears both, and the trigger count falls from 2 to 1. Sock has no trigger
// and never counts.
TEST_F(DestructionTest, ATrashedTriggerHearsNoLaterTrashing) {
    Load(Object("Fan", 0, 0, R"({"type": "TrashHeard"})") + ", " + Object("Plant", 0, 0, R"({"type": "TrashHeard"})") +
         ", " + Object("Sock", 0, 0));
    EXPECT_EQ(Destruction()->TrashTriggerCount(), 2u);
    Destruction()->ToTrash(Obj("Fan"));
    Destruction()->ToTrash(Obj("Sock"));
    const std::vector<std::string> expected = {"Fan heard Fan trashed", "Plant heard Fan trashed",
                                               "Plant heard Sock trashed"};
    EXPECT_EQ(Lines("heard"), expected);
    EXPECT_EQ(Destruction()->TrashTriggerCount(), 1u);
}

// These cups have no falling component, so they stay in the drag layer where the tray's trashing
// put them instead of hopping on to a resting place.
TEST_F(DestructionTest, TrashingATrayOnlyLetsItsCupsGoIntoTheDragLayer) {
    Load(Object("Tray", 0, 0, "", Object("CupA", -0.3f, 0.2f) + ", " + Object("CupB", 0.3f, 0.2f)));
    Destruction()->ToTrashParentOnly(Obj("Tray"));
    ExpectInPool("Tray");
    for (const char* cup : {"CupA", "CupB"}) {
        EXPECT_FALSE(Obj(cup)->Trashed) << cup;
        EXPECT_EQ(Obj(cup)->node()->parent(), m_game->DragLayer()) << cup;
    }
}

// The cup is marked twice on purpose: finishing it once must clear the mark entirely. The jar was
// never marked, so leaving the scene must not trash it.
TEST_F(DestructionTest, SceneLeftWithDestructionsUnderWayFinishesThem) {
    Load(Object("Cup", 0, 0) + ", " + Object("Jar", 0, 0));
    Destruction()->AddTrashProgressing(Obj("Cup"));
    Destruction()->AddTrashProgressing(Obj("Cup"));
    EXPECT_TRUE(Destruction()->IsTrashProgressing(Obj("Cup")));
    m_game->SaveBeforeLeaving();
    ExpectInPool("Cup");
    EXPECT_FALSE(Obj("Jar")->Trashed);
    EXPECT_FALSE(Destruction()->IsTrashProgressing(Obj("Cup")));
}

// A bin's place part and a destroyable object with (or without) a stickable.
class SwallowTest : public DestructionTest {
protected:
    // `moverExtra` is pasted into the middle of the component list, so it must be empty or start
    // with a comma. With `destroyable` false the ZovDestroyable component is left out and the rest
    // of the scene stays the same.
    void LoadBin(const std::string& moverExtra, bool destroyable = true) {
        res.Write("Data/TypeTable.json", R"({"m_commonObjectColsData": [{"m_type": "Holdable"}]})");
        // Must be added before Load, which builds the game from these fields. The table lists
        // "Holdable", the type the peel's collider names.
        gameFields += R"(, "m_commonObjectColData": "Data/TypeTable")";
        std::string mover = R"({"name": "Peel", "pos": [1, 1, 0], "components": [{"type": "ZovObject"},
            {"type": "ZovMoveCollider", "m_moveCollideableData": {"m_moveColliderPart": {"ref": "PeelCol"},
              "m_objectType": ["Holdable"]}})" +
                            std::string(destroyable ? R"(, {"type": "ZovDestroyable"})" : "") + moverExtra +
                            R"(, {"type": "HeardEvents"}],
            "children": [{"name": "Parts"}, {"name": "PeelCol", "components": [{"type": "BoxCollider2D",
              "size": [1, 1]}, {"type": "ZovMoveColliderPart"}]}]})";
        Load(mover + ", " + physics_scene::Place("Bin", -1, 0, {"BinColliderPart"},
                                                {physics_scene::PlacePart("BinColliderPart", 0, 0)}));
    }
    ZovMoveColliderPart* PeelPart() { return Obj("Peel")->node()->Find("PeelCol")->GetComponent<ZovMoveColliderPart>(); }
    ZovPlaceColliderPart* BinPart() {
        return Obj("Bin")->node()->Find("BinColliderPart")->GetComponent<ZovPlaceColliderPart>();
    }
};

// StickAndDestroy returns with the work still under way: the peel is marked as in progress but not
// yet trashed. Later frames finish the stick and the animation, and the callback's "swallowed"
// line is what the test waits for. By then both the progress mark and the destroy stick must be
// gone, or the controller would go on treating the peel as being destroyed.
TEST_F(SwallowTest, ABinSwallowsADestroyableObjectAfterItsStickAndAnimation) {
    LoadBin(R"(, {"type": "ZovStickable"})");
    Destruction()->StickAndDestroy(PeelPart(), BinPart(), [] { Note("swallowed"); });
    EXPECT_TRUE(Destruction()->IsTrashProgressing(Obj("Peel")));
    EXPECT_FALSE(Obj("Peel")->Trashed) << "the animation comes first";
    ASSERT_TRUE(StepUntil("swallowed"));
    ExpectInPool("Peel");
    EXPECT_FALSE(Destruction()->IsTrashProgressing(Obj("Peel")));
    EXPECT_FALSE(Destruction()->HasDestroyStick(Obj("Peel")));
    EXPECT_FALSE(Lines("Peel heard ev_destroy").empty()) << "the stick announced its end";
}

TEST_F(SwallowTest, WithoutAStickableTheObjectIsStillAnimatedAndTrashed) {
    LoadBin("");
    // Created after LoadBin, so the message can only come from StickAndDestroy. The lack of a
    // stickable is logged but does not stop the trashing, and the callback still runs.
    platform::LogCapture logs;
    Destruction()->StickAndDestroy(PeelPart(), BinPart(), [] { Note("swallowed"); });
    EXPECT_TRUE(logs.Contains("no stickable"));
    ASSERT_TRUE(StepUntil("swallowed"));
    ExpectInPool("Peel");
}

// The stickable is there and only ZovDestroyable is missing, so that component alone decides. The
// request is dropped without running the callback or leaving a progress mark; a caller cannot
// count on the callback here.
TEST_F(SwallowTest, AnObjectThatCannotBeDestroyedIsLeftAlone) {
    LoadBin(R"(, {"type": "ZovStickable"})", false);
    Destruction()->StickAndDestroy(PeelPart(), BinPart(), [] { Note("swallowed"); });
    // Gives a wrongly started animation 30 frames in which to show itself.
    Step(30);
    EXPECT_TRUE(Lines("swallowed").empty());
    EXPECT_FALSE(Obj("Peel")->Trashed);
    EXPECT_FALSE(Destruction()->IsTrashProgressing(Obj("Peel")));
}

}  // namespace

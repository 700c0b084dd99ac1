/*
 * Tests two puzzles solved by placing objects. In the first, a jigsaw face checks the pieces in
 * its slots and has a vault door open after a delay, then lets tap areas close and reopen it. In
 * the second, a checker watches the parts of a shelf and tells a reader to show or hide a box,
 * which also refuses objects and taps while it is hidden. No dragging is simulated: the fixtures
 * build the collision data and call the submit and remove handlers themselves, so Load has to run
 * before Put or TakeOut.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/log_capture.h"
#include "platform/core/node.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/general/doors/zov_door.h"
#include "props/general/puzzles/zov_item_place_checker.h"
#include "props/general/puzzles/zov_item_place_reader.h"
#include "props/general/puzzles/zov_jigsaw_combination.h"
#include "props/general/puzzles/zov_jigsaw_door.h"
#include "props/general/puzzles/zov_jigsaw_place.h"
#include "tests/props/general/puzzles/puzzle_scene.h"

using puzzle_testing::Chest;
using puzzle_testing::ScaleTween;

namespace {

// A draggable object; with a jigsaw id it is a piece.
std::string Mover(const std::string& name, int jigsawID = 0) {
    // An ID of 0 leaves the ZovJigsawPiece out, so pieces need an ID other than 0. The collider
    // part sits on the child "Col", which is why the fixtures look it up under mover + "/Col".
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovMoveCollider",
        "m_moveCollideableData": {"m_moveColliderPart": {"ref": "Col"}, "m_objectType": ["Toy"]},
        "m_collisionTriggers": [{"m_otherColliderId": "ShelfPlaceColliderPart", "m_comparisonOther": "StartsWith"}]})" +
           (jigsawID ? R"(, {"type": "ZovJigsawPiece", "m_jigsawID": )" + std::to_string(jigsawID) + "}" : "") +
           R"(], "children": [{"name": "Col", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.4],
        "enabled": false}, {"type": "ZovMoveColliderPart"}]}]})";
}
// `more` goes inside the component list and needs a leading comma. `lying` becomes the child list,
// so a Mover passed there lies in the part from the moment the scene loads.
std::string Part(const std::string& name, const std::string& more = "", const std::string& lying = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true},
        {"type": "ZovPlaceColliderPart"})" + more + R"(], "children": [)" + lying + "]}";
}
// The owner is found through "../Face", so a tap area has to be a sibling of the face. `x` keeps
// the areas apart, all at height 2.
std::string Tap(const std::string& name, float x) {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) +
           R"(, 2, 0], "components": [{"type": "BoxCollider2D", "size": [0.4, 0.4], "isTrigger": true}, {"type": "ZovTapArea",
        "m_owner": {"ref": "../Face", "component": "ZovJigsawCombination"}}]})";
}

class JigsawTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithSounds({"door_open", "door_close"});
    }
    // A vault whose gate opens half a second after slots 1 and 2 hold pieces 1 and 2.
    void Load(const std::string& inSlot1 = "") {
        // Left open on purpose: each use adds the ID and the closing brace, as in slot + "1}".
        const std::string slot = R"(, {"type": "ZovJigsawPlace", "m_correctID": )";
        // Three parts belong to the place collider of the face, but only two are listed as jigsaw
        // places. The spare one can thus receive a piece without being a slot of the puzzle.
        LoadWithSwitch(
            Chest("Vault", false, R"(, {"type": "ZovJigsawDoor", "m_door": {"ref": ".", "component": "ZovDoor"},
                "m_tapOpenDoor": {"ref": "OpenTap", "component": "ZovTapArea"},
                "m_tapBlocker": {"ref": "Blocker", "component": "ZovTapArea"}, "m_delay": 0.5})",
                  ", " + Tap("OpenTap", 1) + "," + Tap("CloseTap", 2) + "," + Tap("Blocker", 3) +
                                       R"(, {"name": "Face", "components": [{"type": "ZovJigsawCombination",
                "m_jigsawDoor": {"ref": "..", "component": "ZovJigsawDoor"},
                "m_jigsawPlaces": [{"ref": "PuzzlePlaceJigsaw1", "component": "ZovJigsawPlace"},
                                   {"ref": "PuzzlePlaceJigsaw2", "component": "ZovJigsawPlace"}],
                "m_onCloseDoor": {"ref": "../CloseTap", "component": "ZovTapArea"},
                "m_onOpenDoor": {"ref": "../OpenTap", "component": "ZovTapArea"}},
                {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "PuzzlePlaceJigsaw1"}},
                 {"m_unmoveColliderPart": {"ref": "PuzzlePlaceJigsaw2"}}, {"m_unmoveColliderPart": {"ref": "PuzzlePlaceJigsawSpare"}}]}],
                "children": [)" + Part("PuzzlePlaceJigsaw1", slot + "1}", inSlot1) + "," +
                                       Part("PuzzlePlaceJigsaw2", slot + "2}") + "," + Part("PuzzlePlaceJigsawSpare") +
                                       "]}") +
            "," + Mover("Piece1", 1) + "," + Mover("Piece2", 2) + "," + Mover("Ball"));
        // Taken anew with each Load, as the reload test builds several scenes in turn and must not
        // talk to the face or door of an earlier one.
        face = Get<ZovJigsawCombination>("Vault/Face");
        door = Get<ZovDoor>("Vault");
        ASSERT_TRUE(face && door);
        Step();
    }
    // Makes the data a handler receives for this object and this part. Nothing is moved in the
    // scene, so whatever a handler learns about the piece comes from the two collider parts.
    ColliderTriggerData Touch(const std::string& mover, const std::string& slot) {
        return ColliderTriggerData{game, nullptr, Get<ZovMoveColliderPart>(mover + "/Col"),
                                   Get<ZovPlaceColliderPart>("Vault/Face/" + slot)};
    }
    void Put(const std::string& mover, int slot) {
        face->OnSubmitItem(nullptr, Touch(mover, "PuzzlePlaceJigsaw" + std::to_string(slot)));
    }
    void TakeOut(const std::string& mover, int slot) {
        face->OnRemoveItem(nullptr, Touch(mover, "PuzzlePlaceJigsaw" + std::to_string(slot)));
    }
    // Reads the node's own flag, not that of its parents. The path is relative to the vault.
    bool Shown(const std::string& path) { return Find("Content")->Find("Vault/" + path)->activeSelf(); }
    bool Open() const { return door->m_doorDatas[0].m_isOpen; }

    ZovJigsawCombination* face = nullptr;
    ZovDoor* door = nullptr;
};

TEST_F(JigsawTest, SwappedPiecesLeaveItShutAndTheRightOnesOpenItAfterTheDelay) {
    Load();
    EXPECT_TRUE(Shown("Face"));
    EXPECT_TRUE(Shown("Blocker"));
    EXPECT_FALSE(Shown("OpenTap"));
    // Each slot gets a piece, but the wrong one: slot 1 wants ID 1 and receives 2. Full slots
    // alone must not solve the puzzle.
    Put("Piece2", 1);
    Put("Piece1", 2);
    // Twice the half second of delay, so a door that was going to open would have done so.
    Step(60);
    EXPECT_FALSE(face->IsCorrect());
    EXPECT_FALSE(Open());

    // Both slots are emptied before the right pieces go in, so the result rests on the second pair
    // alone.
    TakeOut("Piece2", 1);
    TakeOut("Piece1", 2);
    Put("Piece1", 1);
    Put("Piece2", 2);
    // The face knows the answer as soon as the last piece is in; only the door waits.
    EXPECT_TRUE(face->IsCorrect());
    // Stops three steps short of the delay. The five steps after it go past the end, so the
    // opening is pinned to a few steps around half a second.
    Step(static_cast<int>(0.5f / kDt) - 3);
    EXPECT_FALSE(Open()) << "waiting out the delay";
    EXPECT_TRUE(Shown("Face"));
    Step(5);
    EXPECT_TRUE(Open());
    EXPECT_FALSE(Shown("Face")) << "the face hides once the door opens";
    EXPECT_TRUE(Shown("OpenTap"));
    EXPECT_FALSE(Shown("Blocker"));

    // Taking a piece out later closes nothing.
    TakeOut("Piece2", 2);
    Step(60);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Shown("OpenTap"));
}

TEST_F(JigsawTest, OnceSolvedItsTapAreasCloseAndReopenTheDoorAndAReloadShowsTheFaceOfAClosedDoor) {
    Load();
    // The face gets the collider that was tapped and tells its areas apart by it. Before the
    // solution even the closing area has no effect.
    face->OnTap(Get<ZovTapArea>("Vault/CloseTap")->Collider2D());
    EXPECT_TRUE(Shown("Face")) << "taps count only once solved";
    Put("Piece1", 1);
    Put("Piece2", 2);
    Step(60);
    ASSERT_TRUE(Open());
    // No step lies between the tap and the checks: the half second of delay applies to solving,
    // not to these taps.
    face->OnTap(Get<ZovTapArea>("Vault/CloseTap")->Collider2D());
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Shown("Face"));
    face->OnTap(Get<ZovTapArea>("Vault/OpenTap")->Collider2D());
    EXPECT_TRUE(Open());
    EXPECT_FALSE(Shown("Face"));

    JsonDataSerializer json;
    EXPECT_EQ(face->ComponentSave(&json, nullptr, false), R"({"m_isCorrect":1})");
    // One row: the two saved records and which of the face and the opening area should then be
    // visible.
    struct Case {
        const char* door;
        const char* jigsaw;
        bool face, openTap;
    };
    // The face is visible whenever the door is shut, solved or not, so a solved puzzle with a shut
    // door shows both the face and the opening area. An m_isCorrect of 2 is not taken as solved,
    // and the opening area stays hidden as in a fresh scene.
    for (const Case& c : {Case{R"({"m_isOpen":[false]})", R"({"m_isCorrect":1})", true, true},
                          Case{R"({"m_isOpen":[true]})", R"({"m_isCorrect":1})", false, true},
                          Case{R"({"m_isOpen":[false]})", R"({"m_isCorrect":2})", true, false}}) {
        SCOPED_TRACE(std::string(c.door) + c.jigsaw);
        Load();
        // As a saved scene hands the records over before the game starts.
        door->ComponentJsonRead(c.door, &json);
        // Both records are in place before OnStartGame, since what is shown depends on the door's
        // state as well as on the puzzle's.
        face->ComponentJsonRead(c.jigsaw, &json);
        face->OnStartGame();
        EXPECT_EQ(Shown("Face"), c.face);
        EXPECT_EQ(Shown("OpenTap"), c.openTap);
        // The blocker and the opening area take turns: exactly one of them is active in each case.
        EXPECT_EQ(Shown("Blocker"), !c.openTap);
    }
}

TEST_F(JigsawTest, APieceLyingInItsSlotCountsAndStrayPartsAndNonPiecesAreHandledQuietly) {
    // The piece is a child of slot 1 when the scene starts, and no submit call is made for it. The
    // slot has to find it by itself.
    Load(Mover("Piece1b", 1));
    EXPECT_TRUE(Get<ZovJigsawPlace>("Vault/Face/PuzzlePlaceJigsaw1")->CheckTrue()) << "taken at game start";
    // Created after Load, so lines logged while loading are not counted.
    platform::LogCapture log;
    face->OnSubmitItem(nullptr, Touch("Piece2", "PuzzlePlaceJigsawSpare"));
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "belongs to no slot"), 1);
    // Slot 1 is already right, so if the stray piece had been credited to slot 2, the puzzle would
    // now be solved.
    EXPECT_FALSE(face->IsCorrect());
    // The ball carries no ZovJigsawPiece. Submitting it replaces the piece known to the slot with
    // none, so a slot that was right becomes wrong.
    Put("Ball", 1);
    EXPECT_FALSE(Get<ZovJigsawPlace>("Vault/Face/PuzzlePlaceJigsaw1")->CheckTrue()) << "a non-piece empties the slot";
    EXPECT_EQ(Get<ZovJigsawPlace>("Vault/Face/PuzzlePlaceJigsaw1")->Piece(), nullptr);
}

// ---- Item placement ---------------------------------------------------------------------------

class ItemPlaceTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithSounds({"toy_sound_magical"});
    }
    // A shelf of two parts, each taking up to two objects, and a box that shows once each holds one.
    void Load(const std::string& in1 = "", const std::string& in2 = "") {
        // Each shelf part accepts two objects while the checker wants exactly one, which makes an
        // overfull part possible to test. Checker and reader sit on different nodes, joined by
        // "../Box", so shelf and box must be siblings. The lid's two tweens last 0.3 seconds and
        // end at scale 1 for shown and 0.2 for hidden.
        LoadWithSwitch(R"({"name": "Shelf", "components": [{"type": "ZovObject"}, {"type": "ZovPlaceCollider",
                "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "ShelfPlaceColliderPart1"}, "m_maxZovObjectChild": 2},
                                            {"m_unmoveColliderPart": {"ref": "ShelfPlaceColliderPart2"}, "m_maxZovObjectChild": 2}]},
                {"type": "ZovItemPlaceChecker", "m_reader": {"ref": "../Box", "component": "ZovItemPlaceReader"},
                 "m_placeToCheck": {"ref": ".", "component": "ZovPlaceCollider"}, "m_placePartNameStartWith": "ShelfPlaceColliderPart"}],
                "children": [)" + Part("ShelfPlaceColliderPart1", "", in1) + "," + Part("ShelfPlaceColliderPart2", "", in2) + R"(]},
            {"name": "Box", "components": [{"type": "ZovObject"}, {"type": "ZovPlaceCollider",
                "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "BoxPart"}}]},
                {"type": "ZovItemPlaceReader", "m_place": {"ref": ".", "component": "ZovPlaceCollider"},
                 "m_tapBlocker": {"ref": "Blocker", "component": "ZovTapArea"}, "m_tweenOnShow": "tw_show", "m_tweenOnHide": "tw_hide"}],
             "children": [{"name": "Lid", "components": [)" + ScaleTween("tw_show", 1, 0.3f) + "," +
                       ScaleTween("tw_hide", 0.2f, 0.3f) + R"(]}, )" + Part("BoxPart") + R"(,
                {"name": "Blocker", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "ZovTapArea"}]}]},)" +
                       Mover("A") + "," + Mover("B") + "," + Mover("C"));
        checker = Get<ZovItemPlaceChecker>("Shelf");
        ASSERT_TRUE(checker);
        Step();
    }
    // As the collision controller leaves it: the object lies in the part, counted, then reported.
    void Put(const std::string& mover, int part) {
        // The order counts: the object is first made a child of the part, then the part counts its
        // children, and only then is the checker told, so it finds the part as it now is.
        const std::string path = "Shelf/ShelfPlaceColliderPart" + std::to_string(part);
        Find("Content")->Find(mover)->SetParent(Find("Content")->Find(path), false);
        Get<ZovPlaceColliderPart>(path)->InitChildCount();
        checker->OnSubmitItem(nullptr, ColliderTriggerData{game, nullptr, Get<ZovMoveColliderPart>(mover + "/Col"),
                                                           Get<ZovPlaceColliderPart>(path)});
    }
    // The scale stands for the state of the box: 0.2 is hidden, 1 is shown, and anything between
    // is a tween still running.
    float Lid() { return Find("Content")->Find("Box/Lid")->localScale().x; }
    bool Blocking() { return Get<ZovTapArea>("Box/Blocker")->IsActive(); }
    // Counts the entries that keep objects out of the box. An empty list means the box accepts
    // them.
    size_t Disablers() { return Get<ZovPlaceCollider>("Box")->Disablers().size(); }

    ZovItemPlaceChecker* checker = nullptr;
};

TEST_F(ItemPlaceTest, TheBoxShowsOnlyWhileEachPartHoldsExactlyOneObject) {
    Load();
    EXPECT_FALSE(checker->IsMet());
    EXPECT_FLOAT_EQ(Lid(), 0.2f);
    EXPECT_TRUE(Blocking());
    EXPECT_EQ(Disablers(), 1u) << "an unmet place refuses objects from the start";
    EXPECT_TRUE(Get<ZovPlaceCollider>("Box")->Disablers()[0].m_clearWhenStartDrag);

    Put("A", 1);
    // Far more steps than the checker needs to settle, so one filled part is shown to be too
    // little and not just too early.
    Step(10);
    EXPECT_FALSE(checker->IsMet());
    Put("B", 2);
    // The submit call only starts a short wait; the parts are counted a few steps later, which is
    // why the same check holds after the next four.
    EXPECT_FALSE(checker->IsMet()) << "counted once the object has settled";
    Step(4);
    EXPECT_TRUE(checker->IsMet());
    EXPECT_EQ(Sounding("toy_sound_magical"), 1);
    // The tween has begun but not ended. Taps and objects are let in only when the box is fully
    // shown.
    EXPECT_TRUE(Blocking()) << "taps are caught while the box shows";
    EXPECT_EQ(Disablers(), 1u);
    // More than the 0.3 seconds of the tween, so the lid has reached its end and both the blocker
    // and the disabler are gone.
    Step(30);
    EXPECT_FLOAT_EQ(Lid(), 1);
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(Disablers(), 0u);

    Put("C", 1);  // a second object in one part
    // Enough for the short wait and the whole hiding tween together.
    Step(30);
    EXPECT_FALSE(checker->IsMet());
    EXPECT_FLOAT_EQ(Lid(), 0.2f);
    EXPECT_TRUE(Blocking());
    EXPECT_EQ(Disablers(), 1u);
    EXPECT_EQ(Sounding("toy_sound_magical"), 0) << "no chime for hiding";
}

TEST_F(ItemPlaceTest, AtStartTheBoxShowsAsThePartsAreWithoutASoundOrATween) {
    // Both objects lie in their parts from the start, and no submit call is made: the checker
    // judges the shelf by itself at game start.
    Load(Mover("A1"), Mover("B1"));
    EXPECT_TRUE(checker->IsMet());
    // Load takes one step after the scene is up, far less than the tween needs, so a lid already
    // at 1 was set directly.
    EXPECT_FLOAT_EQ(Lid(), 1) << "at once";
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(Disablers(), 0u);
    EXPECT_EQ(Sounding("toy_sound_magical"), 0);

    // With part 2 empty the start must come out the other way, hidden at once and refusing
    // objects.
    Load(Mover("A1"));
    EXPECT_FALSE(checker->IsMet());
    EXPECT_FLOAT_EQ(Lid(), 0.2f);
    EXPECT_EQ(Disablers(), 1u);
}

}  // namespace

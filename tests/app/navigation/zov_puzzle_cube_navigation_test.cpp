/*
 * Checks a puzzle that opens a passage when each slot of a sequence holds a cube with the wanted
 * value. The helpers write cubes, slots and scale tweens as JSON, and the fixture joins them into
 * a pedestal and a passage. The tests then hand collider pairs to OnSubmitItem and OnItemDragged
 * instead of dragging anything. Each result is read in three places: whether the passage is
 * active, which sound plays, and the scale the glow ends at. The puzzle remembers its slots
 * between calls, so the order of the calls within a test matters.
 */
#include "app/navigation/zov_puzzle_cube_navigation.h"

#include <gtest/gtest.h>

#include <string>

#include "app/zov_game_navigation.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "tests/props/general/props_scene.h"

namespace {

// An empty value leaves out the puzzle unit, which gives an ordinary toy that can be moved but is
// no cube to the puzzle. Apart from the unit both kinds are built alike.
std::string Cube(const std::string& name, const std::string& value) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}, {"type": "ZovMoveCollider",
        "m_moveCollideableData": {"m_moveColliderPart": {"ref": "Col"}, "m_objectType": ["Toy"]}})" +
           (value.empty() ? "" : R"(, {"type": "ZovPuzzleCubeNavigationUnit", "m_value": ")" + value + "\"}") +
           R"(], "children": [{"name": "Col", "components": [{"type": "BoxCollider2D", "size": [0.4, 0.4],
        "enabled": false}, {"type": "ZovMoveColliderPart"}]}]})";
}
// The JSON in lying becomes the slot's child, which is how a cube already rests in the slot when
// the scene loads.
std::string Slot(const std::string& name, const std::string& lying = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true},
        {"type": "ZovPlaceColliderPart"}], "children": [)" + lying + "]}";
}
// Each tween scales to its own end value, so the scale reached later tells which id was played: 1
// for tw_solve, 0.5 for tw_unsolve and 0.8 for tw_done.
std::string Glow(const char* id, float scale) {
    return std::string(R"({"type": "TweenScale", "m_tweenData": {"m_id": ")") + id +
           R"("}, "m_type": "Transform", "m_scaleData": [{"m_scale": [)" + std::to_string(scale) + "," +
           std::to_string(scale) + R"(], "m_tween": {"m_tweenType": "To", "m_easeType": "Linear", "m_timeData": {"m_duration": {"m_min": 0.3, "m_max": 0.3}}}}]})";
}

// Puts the pedestal, the passage and four loose pieces into one scene, and builds the collider
// data a drop or a lift would carry.
class PuzzleCubeTest : public props_testing::PropsSceneTest {
protected:
    void SetUp() override {
        PropsSceneTest::SetUp();
        WithSounds({"cling", "wrong"});
    }
    // Two slots wanting "A" then "B", and a spare part outside the sequence; the passage leads home.
    void Load(const std::string& in1 = "", const std::string& in2 = "") {
        LoadWithSwitch(R"({"name": "Pedestal", "components": [{"type": "ZovObject"}, {"type": "ZovPlaceCollider",
                "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Slot1"}}, {"m_unmoveColliderPart": {"ref": "Slot2"}},
                                            {"m_unmoveColliderPart": {"ref": "Spare"}}]},
                {"type": "ZovPuzzleCubeNavigation", "m_navigation": {"ref": "../Passage", "component": "ZovGameNavigation"},
                 "m_onPuzzleSolvedSfx": {"m_sfxName": "cling"}, "m_onPuzzleUnsolvedSfx": {"m_sfxName": "wrong"},
                 "m_puzzleSequence": [{"m_place": {"ref": "Slot1", "component": "ZovPlaceColliderPart"}, "m_correctAnswer": "A"},
                                      {"m_place": {"ref": "Slot2", "component": "ZovPlaceColliderPart"}, "m_correctAnswer": "B"}]}],
             "children": [{"name": "Glow", "scale": [0.5, 0.5], "components": [)" +
                       Glow("tw_solve", 1) + "," + Glow("tw_unsolve", 0.5f) + "," + Glow("tw_done", 0.8f) + "]}," +
                       Slot("Slot1", in1) + "," + Slot("Slot2", in2) + "," + Slot("Spare") + R"(]},
            {"name": "Passage", "components": [{"type": "ZovObject"}, {"type": "ZovGameNavigation", "m_sceneID": "ferlaroom1"}],
             "children": [{"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                {"type": "ZovTapArea"}]}]},)" +
                       Cube("CubeA", "A") + "," + Cube("CubeB", "B") + "," + Cube("CubeA2", "a") + "," + Cube("Ball", ""));
        cubes = Get<ZovPuzzleCubeNavigation>("Pedestal");
        ASSERT_TRUE(cubes);
        Step();
        // Stops whatever sounded during the load and lets a frame pass, so the counts in the tests
        // start from zero.
        Sfx()->StopAllAudio();
        Step();
    }
    // Pairs a piece's moving collider with a slot's placing collider. Only loose pieces can be
    // named here, as the path starts at the cube itself.
    ColliderTriggerData Touch(const std::string& cube, const std::string& slot) {
        return ColliderTriggerData{game, nullptr, Get<ZovMoveColliderPart>(cube + "/Col"),
                                   Get<ZovPlaceColliderPart>("Pedestal/" + slot)};
    }
    bool PassageOpen() { return Get<ZovGameNavigation>("Passage")->IsActive(); }
    float GlowScale() { return Find("Content")->Find("Pedestal/Glow")->localScale().x; }

    ZovPuzzleCubeNavigation* cubes = nullptr;
};

// Goes from wrong cubes to solved, then lifts a cube and tries to solve again. Lifting must both
// shut the passage and empty the slot.
TEST_F(PuzzleCubeTest, TheRightCubesOpenThePassageWithASoundAndLiftingAnyCubeShutsIt) {
    Load();
    EXPECT_FALSE(PassageOpen());
    cubes->OnSubmitItem(nullptr, Touch("CubeA2", "Slot1"));  // values match exactly: "a" is not "A"
    // This cube is right and stays remembered, so later on the right cube in Slot1 alone completes
    // the sequence.
    cubes->OnSubmitItem(nullptr, Touch("CubeB", "Slot2"));
    EXPECT_FALSE(cubes->IsSolved());
    EXPECT_EQ(Sounding("cling") + Sounding("wrong"), 0) << "a wrong result changes nothing";
    // If the ball were taken as an answer, or the spare place as a slot, the remembered state
    // would change. Neither counts, so the puzzle waits for CubeA in Slot1.
    cubes->OnSubmitItem(nullptr, Touch("Ball", "Slot1"));  // no cube: ignored
    cubes->OnSubmitItem(nullptr, Touch("CubeA", "Spare"));  // no slot: ignored
    EXPECT_FALSE(cubes->IsSolved());
    cubes->OnSubmitItem(nullptr, Touch("CubeA", "Slot1"));
    EXPECT_TRUE(cubes->IsSolved());
    EXPECT_TRUE(PassageOpen());
    EXPECT_EQ(Sounding("cling"), 1);
    // Thirty frames outlast the 0.3 s tween, so the glow rests at its end value when it is read.
    Step(30);
    EXPECT_FLOAT_EQ(GlowScale(), 1) << "tw_solve";

    // Lifting the cube from Slot2 undoes the solution at once: the passage shuts and the other
    // sound plays.
    cubes->OnItemDragged(nullptr, Touch("CubeB", "Slot2"));
    EXPECT_FALSE(cubes->IsSolved());
    EXPECT_FALSE(PassageOpen());
    EXPECT_EQ(Sounding("wrong"), 1);
    Step(30);
    EXPECT_FLOAT_EQ(GlowScale(), 0.5f) << "tw_unsolve";
    // The slot was emptied: the cube must be submitted again.
    cubes->OnSubmitItem(nullptr, Touch("CubeA", "Slot1"));
    EXPECT_FALSE(cubes->IsSolved());
}

// Covers two less usual ways: lifting a cube when nothing was solved yet, and starting with cubes
// already in place.
TEST_F(PuzzleCubeTest, ADraggedCubeUnsolvesEvenANeverSolvedSequenceAndCubesLyingInTheSlotsSolveItAtStart) {
    Load();
    cubes->OnItemDragged(nullptr, Touch("CubeA2", "Slot2"));
    EXPECT_EQ(Sounding("wrong"), 1);
    EXPECT_FALSE(PassageOpen());
    // The count stays at 1 from the cube before it, so the ball added no second sound.
    cubes->OnItemDragged(nullptr, Touch("Ball", "Slot2"));
    EXPECT_EQ(Sounding("wrong"), 1) << "not a cube";

    // Both slots hold the right cube on loading, so the puzzle is solved without a submit. It
    // shows this with tw_done at 0.8 and no sound, not with tw_solve at 1.
    Load(Cube("CubeA3", "A"), Cube("CubeB3", "B"));
    EXPECT_TRUE(cubes->IsSolved());
    EXPECT_TRUE(PassageOpen());
    EXPECT_EQ(Sounding("cling"), 0);
    Step(30);
    EXPECT_FLOAT_EQ(GlowScale(), 0.8f) << "tw_done";

    // One right cube is not enough: an empty slot keeps the sequence unsolved and the passage
    // shut.
    Load(Cube("CubeA3", "A"));
    EXPECT_FALSE(cubes->IsSolved());
    EXPECT_FALSE(PassageOpen());
}

}  // namespace

/*
 * Runs a pie machine and popcorn machines through their cycle: an item dropped on Hopper is taken
 * in, the product is made at once in Hidden, and after a delay it is set out on a surface. The pie
 * machine takes its product from the fruit and locks a door meanwhile; the popcorn machine has one
 * fixed product and may serve into a bowl standing on it. Some tests interrupt the cycle with a
 * save or a game start to check that no product is lost. Waits within a test add up, so their
 * order and lengths form one timeline.
 */
#include <gtest/gtest.h>

#include <string>

#include "props/food/zov_pie_machine.h"
#include "props/food/zov_popcorn_machine.h"
#include "play/physics/i_gravityable.h"
#include "props/general/doors/zov_door.h"
#include "tests/props/food/take_in_scene.h"

using namespace take_in_scene;

namespace {

// Hopper and Hidden are parts of the same place collider, and m_hiddenSurface is what tells the
// machine which of them is the hidden one. Out belongs to a separate surface, so finished pies are
// counted apart from waiting ones.
std::string PieMachine(const std::string& name, float x) {
    return N(name, x, 0,
             R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"Hopper", "Hidden"}) +
                 R"(}, {"type": "ZovSurface", "m_unmoveCollideableData": )" + Parts({"Out"}) +
                 R"(}, {"type": "ZovPieMachine", "m_doorController": {"ref": ".", "component": "ZovDoor"}, "m_hiddenSurface": )" +
                 Ref("Hidden", "ZovPlaceColliderPart") + R"(},
                 {"type": "ZovDoor", "m_isControlledViaOtherScript": true, "m_openSfx": "door_open",
                  "m_closeSfx": "door_close", "m_doorDatas": [{"m_doorObject": [{"ref": "Leaf"}], "m_isOpen": true}]})",
             Place("Hopper", 0, 1) + "," + Place("Hidden", 0, -3) + "," + SurfacePart("Out", 1.2f, -0.5f) + "," +
                 N("Leaf", 0, 0, ScaleTween("tw_open", 0.1f) + "," + ScaleTween("tw_close", 1)));
}
// Same layout as the pie machine but with no door. The product path sits on the machine itself,
// not on the item, and the rumble tween is on the machine's own node, where the tests look for it.
std::string PopcornMachine(const std::string& name, float x) {
    return N(name, x, 0,
             R"({"type": "ZovObject"}, {"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"Hopper", "Hidden"}) +
                 R"(}, {"type": "ZovSurface", "m_unmoveCollideableData": )" + Parts({"Out"}) +
                 R"(}, {"type": "ZovPopcornMachine", "m_templateResultPath": "Food/Slice", "m_hiddenSurface": )" +
                 Ref("Hidden", "ZovPlaceColliderPart") + "}, " + ScaleTween("tw_machineActive", 1.1f),
             Place("Hopper", 0, 1) + "," + Place("Hidden", 0, -3) + "," + SurfacePart("Out", 1.2f, -0.5f));
}
// The fruit carries the path of its pie. Passing a path with no template behind it gives a fruit
// that is accepted but yields nothing.
std::string Apple(const std::string& name, float x, const char* pie = "Food/Fried") {
    return Item(name, x, 2, std::string(R"({"type": "ZovPieMaterial", "m_piePath": ")") + pie + "\"}");
}
// The bowl has a surface of its own, so once it stands on a machine there are two possible targets
// for a serving.
std::string Bowl(const std::string& name, float x) {
    return Prop(name, x, 2, R"("Holdable")",
                R"({"type": "ZovSurface", "m_unmoveCollideableData": )" + Parts({"Parts/BowlSurface"}) + "}",
                SurfacePart("BowlSurface", 0, 0.1f));
}

// All the items and machines are loaded for every test. Spare is a second popcorn machine, kept
// apart so that a leftover serving can be staged without disturbing the cycle running in Popcorn.
class PieAndPopcornTest : public TakeInSceneTest {
protected:
    void SetUp() override {
        TakeInSceneTest::SetUp();
        LoadKitchen(PieMachine("Pie", -3) + "," + PopcornMachine("Popcorn", 1) + "," + PopcornMachine("Spare", 4) + "," +
                    Apple("Apple", -3.5f) + "," + Apple("Pear", -3.2f) + "," + Apple("Ghost", -2.9f, "Food/Nowhere") + "," +
                    Item("Plain", -2.6f, 2, "") + "," + Item("Cob", 0.5f, 2, "") + "," + Item("Cob2", 0.8f, 2, "") + "," +
                    Bowl("Bowl", 1.5f));
        pie = Get<ZovPieMachine>("Pie");
        popcorn = Get<ZovPopcornMachine>("Popcorn");
    }
    bool DoorOpen() { return Get<ZovDoor>("Pie")->m_doorDatas[0].m_isOpen; }

    ZovPieMachine* pie = nullptr;
    ZovPopcornMachine* popcorn = nullptr;
};

// The waits add up from the drop: the apple is in the trash by 0.45 s, the pie is still hidden at
// 1.55 s, out by 1.7 s, and the door is free by 1.95 s. The door unlocks later than the pie
// appears, so the two are checked separately.
TEST_F(PieAndPopcornTest, AFruitShutsThePieDoorAndThePieComesOutOneAndAHalfSecondsLaterThenTheDoorUnlocks) {
    EXPECT_FALSE(DropTo(pie, "Plain", "Pie/Hopper")) << "no pie recipe";
    ASSERT_TRUE(DropTo(pie, "Apple", "Pie/Hopper"));
    // Pear is refused only because a pie is under way. The same fruit is accepted at the end of
    // the test, which rules out the fruit itself as the reason.
    EXPECT_FALSE(DropTo(pie, "Pear", "Pie/Hopper")) << "one pie at a time";
    Step(2);
    EXPECT_EQ(ObjectsIn("Pie/Hidden"), 1) << "the pie is made at once, out of sight";
    EXPECT_FALSE(DoorOpen());
    EXPECT_TRUE(Get<ZovDoor>("Pie")->IsBusy());
    Seconds(0.45f);
    EXPECT_TRUE(InTrash(Obj("Apple")));
    ASSERT_FALSE(Obj("Apple")->PuffInto.empty()) << "the trash record knows what it became";
    Seconds(1.1f);
    EXPECT_EQ(ObjectsIn("Pie/Out"), 0);
    Seconds(0.15f);
    ASSERT_EQ(ObjectsIn("Pie/Out"), 1);
    EXPECT_GT(Puffs(FirstIn("Pie/Out")), 0);
    EXPECT_TRUE(Get<ZovDoor>("Pie")->IsBusy());
    Seconds(0.25f);
    EXPECT_FALSE(Get<ZovDoor>("Pie")->IsBusy()) << "the door can be tapped again";
    EXPECT_FALSE(DoorOpen()) << "it is not opened by the machine";
    EXPECT_TRUE(DropTo(pie, "Pear", "Pie/Hopper"));
}

TEST_F(PieAndPopcornTest, APieWhoseTemplateIsMissingIsSkippedAndTheMachineStillEndsItsCycle) {
    // The drop succeeds because the fruit does name a pie; the missing template only matters when
    // the pie is made. The wait is longer than a full normal cycle of about 1.95 s, so a machine
    // still busy afterwards would be stuck.
    ASSERT_TRUE(DropTo(pie, "Ghost", "Pie/Hopper"));
    Seconds(2.2f);
    EXPECT_EQ(ObjectsIn("Pie/Out"), 0);
    EXPECT_FALSE(pie->Busy());
    EXPECT_FALSE(Get<ZovDoor>("Pie")->IsBusy()) << "the door is unlocked";
}

TEST_F(PieAndPopcornTest, ASaveMidTakeInSettlesTheFruitAndPlayGoesOnToThePie) {
    ASSERT_TRUE(DropTo(pie, "Apple", "Pie/Hopper"));
    Step(3);
    // The save is called for its effect on the scene. Three steps after the drop the apple is
    // still being taken in, and saving completes that on the spot, so the saved scene cannot hold
    // both a half-taken fruit and its pie.
    EXPECT_EQ(pie->ComponentSave(nullptr, nullptr, false), "");
    EXPECT_TRUE(InTrash(Obj("Apple")));
    EXPECT_EQ(ObjectsIn("Pie/Hidden"), 1) << "the pie waits in the hidden place, where a save keeps it";
    Seconds(1.5f);
    EXPECT_EQ(ObjectsIn("Pie/Out"), 1) << "and still comes out";
    EXPECT_FALSE(pie->Busy());
}

TEST_F(PieAndPopcornTest, ACobRumblesThroughTheMachineAndTheServingGoesIntoTheBowlStandingOnIt) {
    // Reports the bowl as landed by calling the handler directly. From then on the current surface
    // is the bowl's own part, not the machine's Out.
    popcorn->OnSelectedSurface(Obj("Bowl")->ComponentSystem().GetComponent<IGravityable>());
    ASSERT_NE(popcorn->CurrentSurface(), nullptr);
    EXPECT_EQ(popcorn->CurrentSurface()->node()->name(), "BowlSurface");
    ASSERT_TRUE(DropTo(popcorn, "Cob", "Popcorn/Hopper"));
    EXPECT_FALSE(DropTo(popcorn, "Cob2", "Popcorn/Hopper")) << "one serving at a time";
    // The checkpoints fall at 0.2, 0.5 and 0.8 s after the drop: cob going in, machine rumbling,
    // serving done. Each must fall inside its phase, so a change to the machine's timings means
    // moving these waits too.
    Seconds(0.2f);
    EXPECT_EQ(Sounding("garbage", true), 2);
    Seconds(0.3f);
    EXPECT_EQ(Sounding("heavy_machine", true), 1);
    EXPECT_TRUE(Obj("Popcorn")->Tweener().IsTweenPlaying("tw_machineActive"));
    Seconds(0.3f);
    EXPECT_EQ(Sounding("heavy_machine", true), 0);
    EXPECT_EQ(ObjectsIn("Bowl/Parts/BowlSurface"), 1) << "served into the bowl";
    EXPECT_FALSE(popcorn->Busy());

    // The removed object is passed as null, so going back to the machine's own surface cannot
    // depend on knowing which bowl left. The second cob then proves that servings really go there.
    popcorn->OnObjectRemoved(nullptr);
    EXPECT_EQ(popcorn->CurrentSurface()->node()->name(), "Out") << "a bowl taken off leaves the machine's own surface";
    ASSERT_TRUE(DropTo(popcorn, "Cob2", "Popcorn/Hopper"));
    Seconds(1);
    EXPECT_EQ(ObjectsIn("Popcorn/Out"), 1);
}

TEST_F(PieAndPopcornTest, ASaveMidTakeInOfACobStillServesAndAServingLeftHiddenIsSetOutAtTheNextStart) {
    ASSERT_TRUE(DropTo(popcorn, "Cob", "Popcorn/Hopper"));
    // Early enough that the cob is still on its way in. The save finishes the intake and the
    // rumble begins straight away, with no further time passing before it is checked.
    Step(3);
    EXPECT_EQ(popcorn->ComponentSave(nullptr, nullptr, false), "");
    EXPECT_TRUE(InTrash(Obj("Cob")));
    EXPECT_TRUE(Obj("Popcorn")->Tweener().IsTweenPlaying("tw_machineActive")) << "it goes on as if the cob had gone in";
    Seconds(0.5f);
    EXPECT_EQ(ObjectsIn("Popcorn/Out"), 1);
    EXPECT_TRUE(DropTo(popcorn, "Cob2", "Popcorn/Hopper")) << "the machine works on after a save";

    // A serving saved in the hidden place comes out at a visit, quietly.
    auto* spare = Get<ZovPopcornMachine>("Spare");
    // Plain is the item the pie machine refuses for lack of a recipe. The popcorn machine asks for
    // none.
    ASSERT_TRUE(DropTo(spare, "Plain", "Spare/Hopper")) << "any object that sticks is a cob";
    Step(2);
    ASSERT_EQ(ObjectsIn("Spare/Hidden"), 1);
    // Two steps into the cycle the serving already lies in Hidden, the same situation a loaded
    // save would present. Starting the game must move it out immediately, and without the puff
    // that a newly finished product such as the pie gets.
    spare->OnStartGame();
    EXPECT_EQ(ObjectsIn("Spare/Hidden"), 0);
    ASSERT_EQ(ObjectsIn("Spare/Out"), 1);
    EXPECT_EQ(Puffs(FirstIn("Spare/Out")), 0);
}

}  // namespace

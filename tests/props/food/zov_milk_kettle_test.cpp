#include "props/food/zov_milk_kettle.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/collider_2d.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "props/food/zov_milk_bottle_machine.h"
#include "props/food/zov_milkable_animal.h"
#include "tests/props/food/liquids_scene.h"

using namespace liquids_scene;
using physics_scene::Place;
using physics_scene::PlacePart;

namespace {

// A cow at x -3, a kettle below it, a milk machine at x 3 with its button and a glass.
class MilkKettleTest : public LiquidsTest {
protected:
    static constexpr const char* kMilkTable = R"({"m_commonObjectColsData": [
        {"m_type": "Holdable"},
        {"m_type": "Drink", "m_inheritedFrom": "Holdable"},
        {"m_type": "DrinkPitcher", "m_inheritedFrom": "Holdable", "m_collideWith": [
            {"m_colliderID": "AnimalMilkingPart", "m_isTrigger": true},
            {"m_colliderID": "MilkBottleMachinePart", "m_comparisonType": "StartsWith", "m_isTrigger": true}]}]})";

    bool LoadMilk(float kettleLevel, const std::string& machineFields = "") {
        std::string kettle =
            physics_scene::Mover("Kettle", 0, -3, R"("DrinkPitcher")", "",
                                 R"({"type": "ZovDrinkRefillPitcher", "m_drinkID": "", )" + LiquidRefs() +
                                     R"(}, {"type": "ZovMilkKettle"}, {"type": "ZovGravityable"})",
                                 LiquidNodes(kettleLevel, "", "#FFFFFF"), "[0.6, 0.6]");
        // The kettle is the first to hear of its touches.
        const std::string recorder = R"({"type": "CallbackLog"}, )";
        kettle.replace(kettle.find(recorder), recorder.size(), "");
        const std::string cow = Place("Cow", -3, 0, {"AnimalMilkingPart"},
                                      {PlacePart("AnimalMilkingPart", 0, 0), LiquidNodes(0, "lemon", "#F0F0E0")},
                                      R"({"type": "ZovMilkableAnimal", "m_drinkID": "cow_milk", )" + LiquidRefs() + "}");
        const std::string machine =
            Place("Machine", 3, 0, {"MilkBottleMachinePart1"},
                  {PlacePart("MilkBottleMachinePart1", 0, 0),
                   R"({"name": "Button", "pos": [1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": true}, {"type": "ZovTapArea"}]})",
                   Glass("Glass", 0, -2, -1)},
                  R"({"type": "ZovMilkBottleMachine", "m_milkColor": [1, 1, 0.9, 1], "m_spawnButton": {"ref": "Button", "component": "ZovTapArea"})" +
                      machineFields + "}");
        m_game = LoadPhysics(kettle + "," + cow + "," + machine, kMilkTable);
        return m_game != nullptr;
    }
    ZovMilkKettle* Kettle() const { return Obj("Kettle")->node()->GetComponent<ZovMilkKettle>(); }
    ZovMilkableAnimal* Cow() const { return Obj("Cow")->node()->GetComponent<ZovMilkableAnimal>(); }
    ZovMilkBottleMachine* Machine() const { return Obj("Machine")->node()->GetComponent<ZovMilkBottleMachine>(); }
    void TapButton() {
        Machine()->OnTap(Obj("Machine")->node()->Find("Button")->GetComponent<platform::Collider2D>());
    }
    // Over the machine for `seconds`, then away.
    void PourFor(float seconds) {
        MoveTo("Kettle", 3, 0);
        Run(seconds);
        MoveTo("Kettle", 0, -3);
    }
};

// At the cow the kettle fills with its milk while the cow is milked; leaving stops both.
TEST_F(MilkKettleTest, TheKettleFillsAtTheAnimalUntilItLeaves) {
    ASSERT_TRUE(LoadMilk(-1));
    StartDrag("Kettle");
    MoveTo("Kettle", -3, 0);
    EXPECT_TRUE(Cow()->IsMilking());
    EXPECT_TRUE(Jug("Kettle")->IsRefilling());
    EXPECT_EQ(Kettle()->m_drinkID, "cow_milk");
    Run(1);
    EXPECT_NEAR(Jug("Kettle")->Level(), -1 + 0.3f * (1 + kDt), 0.02f);
    EXPECT_EQ(Jug("Kettle")->m_drinkID, "cow_milk");
    MoveTo("Kettle", 0, -3);
    EXPECT_FALSE(Cow()->IsMilking());
    EXPECT_FALSE(Jug("Kettle")->IsRefilling());
    const float level = Jug("Kettle")->Level();
    Run(0.5f);
    EXPECT_FLOAT_EQ(Jug("Kettle")->Level(), level);
}

// 2.5 s of pouring fill the machine with the default time of 5, in one pour or in two; the full
// machine then stops the kettle and refuses it.
TEST_F(MilkKettleTest, PouringFillsTheMachineInHalfItsTimeAcrossInterruptions) {
    for (bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted);
        ASSERT_TRUE(LoadMilk(0));
        StartDrag("Kettle");
        if (interrupted) {
            PourFor(1.5f);
            EXPECT_FALSE(Machine()->CanPour());
            EXPECT_FALSE(Machine()->IsFilling());
            EXPECT_FALSE(Jug("Kettle")->IsPouring());
            EXPECT_TRUE(Machine()->HasTimer()) << "the fill goes on where it stopped";
            Run(1);
            MoveTo("Kettle", 3, 0);
            Run(1.1f);
        } else {
            MoveTo("Kettle", 3, 0);
            EXPECT_TRUE(Jug("Kettle")->IsPouring());
            EXPECT_TRUE(Machine()->IsFilling());
            Run(2.4f);
            EXPECT_FALSE(Machine()->CanPour());
            Run(0.15f);
        }
        EXPECT_TRUE(Machine()->CanPour());
        EXPECT_FALSE(Machine()->IsFilling());
        EXPECT_FALSE(Jug("Kettle")->IsPouring()) << "a full machine stops the kettle";
        const float level = Jug("Kettle")->Level();
        MoveTo("Kettle", 0, -3);
        MoveTo("Kettle", 3, 0);
        EXPECT_FALSE(Jug("Kettle")->IsPouring()) << "and refuses it";
        EXPECT_FLOAT_EQ(Jug("Kettle")->Level(), level);
    }
}

// A kettle that runs dry over the machine stops its filling; an empty one does not start.
TEST_F(MilkKettleTest, ADryKettleStopsTheFilling) {
    ASSERT_TRUE(LoadMilk(-0.9f));
    StartDrag("Kettle");
    MoveTo("Kettle", 3, 0);
    ASSERT_TRUE(Machine()->IsFilling());
    Run(1.5f);
    EXPECT_TRUE(Jug("Kettle")->IsEmpty());
    EXPECT_FALSE(Machine()->IsFilling());
    EXPECT_FALSE(Machine()->CanPour());
    MoveTo("Kettle", 0, -3);
    MoveTo("Kettle", 3, 0);
    EXPECT_FALSE(Machine()->IsFilling());
}

// The button fills the glass with the machine's milk once it holds milk; the machine is empty
// afterwards and the glass is let go; an empty machine's button does nothing.
TEST_F(MilkKettleTest, TheButtonFillsTheGlassWithMilk) {
    ASSERT_TRUE(LoadMilk(0));
    TapButton();
    EXPECT_FALSE(Drink("Glass")->IsRefilling());
    StartDrag("Kettle");
    MoveTo("Kettle", 3, 0);
    Run(2.6f);
    ASSERT_TRUE(Machine()->CanPour());
    // The kettle set down in the machine or taken out of it leaves the glass the machine's.
    auto* kettleFall = Obj("Kettle")->node()->GetComponent<ZovGravityable>();
    ASSERT_TRUE(kettleFall);
    Machine()->OnObjectLanded(kettleFall);
    Machine()->OnObjectRemoved(kettleFall);
    ASSERT_EQ(Machine()->AttachedGlass(), Drink("Glass"));
    TapButton();
    EXPECT_FALSE(Machine()->CanPour());
    EXPECT_TRUE(Drink("Glass")->IsRefilling());
    EXPECT_EQ(Drink("Glass")->m_drinkID, "milk");
    Run(4);
    EXPECT_TRUE(Drink("Glass")->IsFull());
    EXPECT_FALSE(Drink("Glass")->IsRefilling());
    EXPECT_EQ(Drink("Glass")->TextureColor(), platform::Color32(255, 255, 230, 255));
    EXPECT_EQ(Machine()->AttachedGlass(), nullptr) << "a new glass must land";
    EXPECT_FALSE(Drink("Glass")->OnGlassFull);
}

// A saved machine holding milk comes back holding it, silently; bad or no text leaves it empty.
TEST_F(MilkKettleTest, TheMachineSavesWhetherItHoldsMilk) {
    ASSERT_TRUE(LoadMilk(0));
    Machine()->ComponentJsonRead(R"({"m_canSpawn":1})", nullptr);
    EXPECT_TRUE(Machine()->CanPour());
    EXPECT_EQ(Machine()->ComponentSave(nullptr, nullptr, false), R"({"m_canSpawn":1})");
    Machine()->ComponentJsonRead("", nullptr);
    EXPECT_FALSE(Machine()->CanPour());
    Machine()->ComponentJsonRead(R"({"m_canSpawn":2})", nullptr);
    EXPECT_FALSE(Machine()->CanPour());
}

}  // namespace

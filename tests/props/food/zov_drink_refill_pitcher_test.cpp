#include "props/food/zov_drink_refill_pitcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ext/scene/transform_ext.h"
#include "tests/props/food/liquids_scene.h"

using namespace liquids_scene;
using physics_scene::Place;
using physics_scene::PlacePart;

namespace {

class PitcherTest : public LiquidsTest {
protected:
    float Tilt(const std::string& id) const { return TransformExt::LocalRotation(Jug(id)->Owner()->Parts().Trans()); }
};

// Over one glass, then two, then off one and off the last: the pitcher pours while it touches a
// glass, tilting to its side, and turns back to rest when it leaves the last one.
TEST_F(PitcherTest, APitcherPoursIntoTheGlassesItTouchesUntilItLeavesTheLast) {
    ASSERT_TRUE(Load(Pitcher("Jug", -3, 0, -0.2f) + "," + Glass("One", 0, 0, -1) + "," + Glass("Two", 0.7f, 0, -1)));
    struct Step_ {
        float x;
        bool pours, oneFills, twoFills;
    };
    const std::vector<Step_> steps{
        {0.0f, true, true, false},
        {0.35f, true, true, true},
        {0.8f, true, false, true},
        {3.0f, false, false, false},
    };
    StartDrag("Jug");
    for (const Step_& s : steps) {
        SCOPED_TRACE(s.x);
        MoveTo("Jug", s.x, 0);
        EXPECT_EQ(Jug("Jug")->IsPouring(), s.pours);
        EXPECT_EQ(Drink("One")->IsRefilling(), s.oneFills);
        EXPECT_EQ(Drink("Two")->IsRefilling(), s.twoFills);
        if (s.oneFills) {
            EXPECT_EQ(Drink("One")->m_drinkID, "lemonade");
        }
        if (s.pours) {
            Run(0.25f);
            EXPECT_NEAR(Tilt("Jug"), 40, 1e-3);
        }
    }
    Run(0.15f);
    EXPECT_NEAR(Tilt("Jug"), 0, 1e-3);
    // It poured for 0.75 s in all at 0.1 a second.
    EXPECT_NEAR(Jug("Jug")->Level(), -0.2f - 0.1f * (0.75f + 3 * kDt), 0.01f);
}

// A jug authored tilted at rest, pouring to the right, turns back to its own rest angle.
TEST_F(PitcherTest, APitcherTurnsBackToItsOwnRestAngle) {
    std::string jug = Pitcher("Jug", -3, 0, -0.2f, "lemon", "#FFEE00", R"(, "m_pourDirection": "PourRight")");
    jug.replace(jug.find(R"({"name": "Parts"})"), 17, R"({"name": "Parts", "rot": 15})");
    ASSERT_TRUE(Load(jug + "," + Glass("Glass", 0, 0, -1)));
    StartDrag("Jug");
    MoveTo("Jug", 0, 0);
    Run(0.25f);
    EXPECT_NEAR(Tilt("Jug"), -40, 1e-3);
    MoveTo("Jug", 3, 0);
    Run(0.15f);
    EXPECT_NEAR(Tilt("Jug"), 15, 1e-3);
}

TEST_F(PitcherTest, LeavingAGlassInAMilkBottleMachineKeepsThePitcherPouring) {
    ASSERT_TRUE(Load(Pitcher("Jug", -3, 0, -0.2f) + "," +
                     Place("Milk", 0, 0, {}, {Glass("Bottle", 0, 0, -1)}, R"({"type": "ZovMilkBottleMachine"})")));
    ASSERT_EQ(Obj("Bottle")->Parenting().Parent(), Obj("Milk"));
    StartDrag("Jug");
    MoveTo("Jug", 0, 0);
    ASSERT_TRUE(Jug("Jug")->IsPouring());
    MoveTo("Jug", 3, 0);
    EXPECT_TRUE(Jug("Jug")->IsPouring());
    EXPECT_FALSE(Drink("Bottle")->IsRefilling());
}

// A glass filled to the brim stops the pitcher; a pitcher that runs dry ends the refill of every
// glass it pours into.
TEST_F(PitcherTest, AFullGlassStopsThePitcherAndADryPitcherStopsEveryGlass) {
    ASSERT_TRUE(Load(Pitcher("Jug", -3, 0, 0) + "," + Glass("Nearly", 0, 0, -0.1f) + "," + Pitcher("Dry", -3, 3, -0.95f) +
                     "," + Glass("One", 0, 3, -1) + "," + Glass("Two", 0.7f, 3, -1)));
    StartDrag("Jug");
    MoveTo("Jug", 0, 0);
    ASSERT_TRUE(Jug("Jug")->IsPouring());
    Run(0.4f);
    EXPECT_TRUE(Drink("Nearly")->IsFull());
    EXPECT_FALSE(Drink("Nearly")->IsRefilling());
    EXPECT_FALSE(Jug("Jug")->IsPouring());
    Drinks()->OnObjectEndDrag(Obj("Jug"));
    MoveTo("Jug", -3, 0);

    StartDrag("Dry");
    MoveTo("Dry", 0.35f, 3);
    ASSERT_TRUE(Drink("One")->IsRefilling());
    ASSERT_TRUE(Drink("Two")->IsRefilling());
    Run(0.6f);
    EXPECT_TRUE(Jug("Dry")->IsEmpty());
    EXPECT_FLOAT_EQ(Jug("Dry")->Level(), -1.0f) << "never below the empty mark";
    EXPECT_FALSE(Jug("Dry")->IsPouring());
    EXPECT_FALSE(Drink("One")->IsRefilling());
    EXPECT_FALSE(Drink("Two")->IsRefilling());
    // An empty pitcher does not start again.
    MoveTo("Dry", 3, 3);
    MoveTo("Dry", 0, 3);
    EXPECT_FALSE(Jug("Dry")->IsPouring());
}

// Under a machine a plain pitcher refills; an unlimited one only starts the machine's stream, and
// pours for ever without getting lower.
TEST_F(PitcherTest, AnUnlimitedPitcherNeverRunsDryAndIsNeverRefilled) {
    ASSERT_TRUE(Load(Pitcher("Jug", -3, 0, -0.5f) + "," + Pitcher("Milk", -3, 3, -0.5f, "lemon", "#FFFFFF", R"(, "m_isUnlimited": true)") +
                     "," + Machine("M", 0, 0) + "," + Glass("Glass", 0, 3, -1)));
    StartDrag("Jug");
    MoveTo("Jug", 0, 0);
    EXPECT_TRUE(Tap("M")->IsPouring());
    EXPECT_TRUE(Jug("Jug")->IsRefilling());
    Run(0.5f);
    EXPECT_EQ(Jug("Jug")->m_drinkID, "cola");
    Drinks()->OnObjectEndDrag(Obj("Jug"));
    EXPECT_FALSE(Jug("Jug")->IsRefilling());

    StartDrag("Milk");
    MoveTo("Milk", 0, 0);
    EXPECT_TRUE(Tap("M")->IsPouring());
    EXPECT_FALSE(Jug("Milk")->IsRefilling());
    MoveTo("Milk", 0, 3);
    EXPECT_FALSE(Tap("M")->IsPouring());
    EXPECT_TRUE(Jug("Milk")->IsPouring());
    Run(3.5f);
    EXPECT_FLOAT_EQ(Jug("Milk")->Level(), -0.5f);
    EXPECT_TRUE(Drink("Glass")->IsFull());
    EXPECT_EQ(Drink("Glass")->m_drinkID, "lemonade");
}

// The pitcher's liquid comes back from its record; a pattern the liquids' folder lacks is logged
// and the pattern in use stays.
TEST_F(PitcherTest, APitcherComesBackWithItsLevelColourPatternAndLiquid) {
    ASSERT_TRUE(Load(Pitcher("Jug", -3, 0, -0.35f, "cola", "#FFA000") + "," + Pitcher("Other", 3, 0, 0, "lemon", "#FFFFFF")));
    const std::string saved = Jug("Jug")->ComponentSave(nullptr, nullptr, false);
    EXPECT_EQ(saved, R"({"m_drinkID":"lemonade","m_drinkColor":[255,160,0,255],"m_usedSpriteName":"cola",)"
                     R"("m_texturePlacePos":{"x":0.0,"y":-0.35}})");
    ZovDrinkRefillPitcher* other = Jug("Other");
    other->m_drinkID = "milk";
    other->ComponentJsonRead(saved, nullptr);
    EXPECT_EQ(other->m_drinkID, "lemonade");
    EXPECT_EQ(other->TextureColor(), platform::Color32(255, 160, 0, 255));
    EXPECT_EQ(SpriteOf(other->m_texture.Get()), "cola");
    EXPECT_FLOAT_EQ(other->Level(), -0.35f);

    other->ComponentJsonRead(R"({"m_drinkID":"milk","m_drinkColor":[1,2,3,4],"m_usedSpriteName":"gone","m_texturePlacePos":{"x":0,"y":-0.5}})", nullptr);
    EXPECT_TRUE(log.Contains("Failed to load sprite with name: gone, please check if sprite with that name exist in "
                             "Resources/Sprite/DefaultTextures or not"));
    EXPECT_EQ(SpriteOf(other->m_texture.Get()), "cola");
    EXPECT_FLOAT_EQ(other->Level(), -0.5f);
}

}  // namespace

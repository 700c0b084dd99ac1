#include "props/food/zov_drinkable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/zov_character.h"
#include "framework/ext/scene/transform_ext.h"
#include "tests/props/food/liquids_scene.h"

using namespace liquids_scene;
using platform::Color32;

namespace {

class DrinkableTest : public LiquidsTest {
protected:
    platform::SpriteRenderer* Main(const std::string& id) const { return Drink(id)->m_texture.Get(); }
    platform::SpriteRenderer* Switch(const std::string& id) const { return Drink(id)->m_textureSwitchAnim.Get(); }
    float Tilt(const std::string& id) const { return TransformExt::LocalRotation(Drink(id)->Owner()->Parts().Trans()); }
    // A play character without a view: the drink controller keeps it on its drinker list.
    ZovCharacter* Drinker(const std::string& name) {
        platform::Node* n = platform::Node::Create(name);
        n->AddComponent<ZovObject>();
        return n->AddComponent<ZovCharacter>();
    }
};

// What a refill from a machine does to the glass's look, by the glass's level, pattern and colour.
TEST_F(DrinkableTest, ARefillTakesTheIncomingColourAndPatternAsTheGlassAllows) {
    struct Case {
        const char* what;
        float level;
        const char* glassSprite;
        const char* glassColor;
        const char* machineSprite;
        const char* patternAt0_5s;  // the glass's pattern half a second in
        bool crossFades;            // the switch picture takes over 1 s in
        float alphaAfter;           // the picture's alpha once everything has run
    };
    const std::vector<Case> cases{
        {"same pattern: colour only", -0.5f, "cola", "#FFFFFF", "cola", "cola", false, 1.0f},
        {"empty: pattern and colour at once", -1.0f, "lemon", "#FFFFFF", "cola", "cola", false, 1.0f},
        {"no pattern offered: the common one", -1.0f, "lemon", "#FFFFFF", "", "common_drink_texture", false, 1.0f},
        // The colour change runs on past the cross-fade and sets the whole colour again.
        {"partly filled: cross-fade after 1 s", -0.5f, "lemon", "#FFFFFF", "cola", "lemon", true, 1.0f},
        // Set to 255 at the end of the cross-fade, less its last step's 1: still opaque.
        {"partly filled, same colour: the cross-fade alone", -0.5f, "lemon", "#804000", "cola", "lemon", true, 254.0f},
    };
    const Color32 cola(128, 64, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Load(Glass("Glass", -3, 0, c.level, c.glassSprite, c.glassColor) + "," +
                         Machine("M", 3, 0, c.machineSprite, "#804000")));
        ZovDrinkable* glass = Drink("Glass");
        glass->SetRefilling(static_cast<ZovDrinkBase*>(Tap("M")), true);
        Run(0.5f);
        EXPECT_EQ(SpriteOf(Main("Glass")), c.patternAt0_5s);
        EXPECT_FALSE(glass->IsCrossFading());
        if (c.level == -1.0f) {
            EXPECT_EQ(glass->TextureColor(), cola) << "at once";
        } else if (!c.crossFades) {
            EXPECT_NE(glass->TextureColor(), cola) << "fading in";
            EXPECT_TRUE(glass->IsChangingColor());
        }
        Run(0.55f);
        EXPECT_EQ(glass->IsCrossFading(), c.crossFades);
        if (c.crossFades) {
            EXPECT_EQ(SpriteOf(Switch("Glass")), "cola");
        }
        Run(1.0f);
        EXPECT_FALSE(glass->IsCrossFading());
        EXPECT_FALSE(glass->IsChangingColor());
        EXPECT_EQ(SpriteOf(Main("Glass")), c.machineSprite[0] ? c.machineSprite : "common_drink_texture");
        EXPECT_EQ(SpriteOf(Switch("Glass")), "");
        EXPECT_FLOAT_EQ(Main("Glass")->color().a, c.alphaAfter);
        EXPECT_EQ(Color32(Main("Glass")->color().WithAlpha(1)), cola);
        EXPECT_EQ(glass->m_drinkID, "cola");
    }
}

// A full glass and an empty limited pitcher offer nothing to refill; an unlimited one does.
TEST_F(DrinkableTest, FullGlassesAndEmptyPitchersAreNotRefilled) {
    ASSERT_TRUE(Load(Glass("Full", -3, 0, 0) + "," + Glass("Half", -3, 2, -0.5f) + "," + Pitcher("Empty", 3, 0, -1) + "," +
                     Pitcher("Endless", 3, 2, -1, "lemon", "#FFEE00", R"(, "m_isUnlimited": true)") + "," + Machine("M", 0, 3)));
    Drink("Full")->SetRefilling(static_cast<ZovDrinkBase*>(Tap("M")), true);
    EXPECT_FALSE(Drink("Full")->IsRefilling());
    Drink("Half")->SetRefilling(static_cast<ZovDrinkBase*>(Jug("Empty")), true);
    EXPECT_FALSE(Drink("Half")->IsRefilling());
    EXPECT_EQ(Drink("Half")->m_drinkID, "water");
    Drink("Half")->SetRefilling(static_cast<ZovDrinkBase*>(Jug("Endless")), true);
    EXPECT_TRUE(Drink("Half")->IsRefilling());
    // It rises at 0.3 a second to the brim exactly, then tells the machine once.
    int full = 0;
    Drink("Half")->OnGlassFull = [&full] { ++full; };
    Run(1.0f);
    EXPECT_NEAR(Drink("Half")->Level(), -0.2f, 0.01f);
    Run(1.0f);
    EXPECT_EQ(Drink("Half")->Level(), 0.0f);
    EXPECT_FALSE(Drink("Half")->IsRefilling());
    EXPECT_EQ(full, 1);
}

// A drink that is never refilled gives 2 s of drinking in all, over as many spells as it takes.
TEST_F(DrinkableTest, ADrinkThatIsNeverRefilledIsFinishedAfterTwoSecondsOfDrinking) {
    ASSERT_TRUE(Load(Glass("Soda", 0, 0, 0, "cola", "#FFFFFF", R"(, "m_isRefillable": false)")));
    ZovDrinkable* soda = Drink("Soda");
    for (float spell : {0.5f, 0.75f}) {
        ASSERT_TRUE(soda->SetDrink(true));
        Run(spell);
        EXPECT_NEAR(Tilt("Soda"), 40, 1e-3);
        soda->SetDrink(false);
        Run(0.3f);
        EXPECT_NEAR(Tilt("Soda"), 0, 1e-3);
    }
    EXPECT_NEAR(soda->DrinkTimer(), 1.25f, 0.02f);
    ASSERT_TRUE(soda->SetDrink(true));
    Run(1.0f);
    EXPECT_FLOAT_EQ(soda->DrinkTimer(), 2.0f);
    EXPECT_TRUE(soda->IsEmpty());
    EXPECT_FALSE(soda->IsDrinking());
    EXPECT_FALSE(soda->SetDrink(true));
    EXPECT_EQ(soda->Level(), 0.0f) << "its level never moves";
}

// Two mouths on a refillable drink empty it to the mark exactly; both are let go, and the first
// to leave before that does not stop the other.
TEST_F(DrinkableTest, ADrinkDrunkByTwoEmptiesExactlyAndLetsBothGo) {
    ASSERT_TRUE(Load(Glass("Glass", 0, 0, -0.4f)));
    ZovDrinkController* drinks = Drinks();
    ZovCharacter* kid = Drinker("Kid");
    ZovCharacter* adult = Drinker("Adult");
    drinks->OnStartDrink(Obj("Glass"), kid);
    drinks->OnStartDrink(Obj("Glass"), adult);
    ASSERT_NE(drinks->GetDrinkers(Drink("Glass")), nullptr);
    EXPECT_EQ(drinks->GetDrinkers(Drink("Glass"))->size(), 2u);
    drinks->OnStopDrink(Obj("Glass"), kid);
    EXPECT_TRUE(Drink("Glass")->IsDrinking()) << "the other still drinks";
    drinks->OnStartDrink(Obj("Glass"), kid);
    Run(2.5f);
    EXPECT_EQ(Drink("Glass")->Level(), -1.0f);
    EXPECT_FALSE(Drink("Glass")->IsDrinking());
    EXPECT_EQ(drinks->GetDrinkers(Drink("Glass")), nullptr);
    // An empty drink refuses the next mouth.
    drinks->OnStartDrink(Obj("Glass"), kid);
    EXPECT_EQ(drinks->GetDrinkers(Drink("Glass")), nullptr);
    // The last one leaving stops it.
    drinks->OnStopDrink(Obj("Glass"), adult);
    EXPECT_FALSE(Drink("Glass")->IsDrinking());
}

// Toppings fade when drinking starts and count as gone in the record once faded; a drink without
// any counts as done from the start.
TEST_F(DrinkableTest, ToppingsFadeOnTheFirstSipAndTheRecordBringsTheDrinkBack) {
    const std::string toppings = R"({"name": "Cream", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 1]}]})";
    ASSERT_TRUE(Load(Glass("Sundae", 0, 0, -0.3f, "cola", "#FF8080",
                           R"(, "m_additionalToppings": [{"ref": "Cream", "component": "SpriteRenderer"}])", toppings) +
                     "," + Glass("Plain", 3, 0, 0, "lemon") + "," + Glass("Copy", -3, 0, 0, "lemon")));
    EXPECT_TRUE(Drink("Plain")->ToppingsDone());
    EXPECT_FALSE(Drink("Sundae")->ToppingsDone());
    ASSERT_TRUE(Drink("Sundae")->SetDrink(true));
    Run(0.3f);
    Drink("Sundae")->SetDrink(false);
    Run(0.3f);
    const auto* cream = Deep("Cream")->GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(cream->color().a, 0.0f);
    EXPECT_TRUE(Drink("Sundae")->ToppingsDone());
    const std::string saved = Drink("Sundae")->ComponentSave(nullptr, nullptr, false);
    EXPECT_NE(saved.find(R"("m_drinkID":"water","m_drinkColor":[255,128,128,255],"m_usedSpriteName":"cola")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("m_toppingsDone":true)"), std::string::npos);

    Drink("Copy")->ComponentJsonRead(saved, nullptr);
    EXPECT_EQ(Drink("Copy")->TextureColor(), Color32(255, 128, 128, 255));
    EXPECT_EQ(SpriteOf(Main("Copy")), "cola");
    EXPECT_NEAR(Drink("Copy")->Level(), Drink("Sundae")->Level(), 1e-3);
    EXPECT_TRUE(Drink("Copy")->ToppingsDone());

    // An empty pattern name leaves no pattern and nothing in the log.
    Drink("Copy")->ComponentJsonRead(
        R"({"m_drinkID":"x","m_drinkColor":[0,0,0,255],"m_usedSpriteName":"","m_texturePlacePos":{"x":0,"y":-2},"m_toppingsDone":false,"m_drinkTimer":5})",
        nullptr);
    EXPECT_EQ(SpriteOf(Main("Copy")), "");
    EXPECT_FALSE(log.Contains("Failed to load sprite"));
    EXPECT_EQ(Drink("Copy")->Level(), -1.0f) << "kept at the empty mark";
}

}  // namespace

/*
 * Checks a food that shows one sauce at a time, chosen by the bottle dragged onto it. Pour hands
 * the food the bottle's trigger and a touch; the food looks for the bottle's sauce in its list,
 * keeps the index in m_selectedSauce and swaps the sprite, with -1 meaning no sauce. The tests
 * follow that index through pouring, saving and reading back, and compare the shown sprite with
 * the listed one.
 */
#include "props/food/zov_sauce_ketchup_receiver.h"

#include <gtest/gtest.h>

#include <string>

#include "props/food/zov_cooking_utensil.h"
#include "props/food/zov_sauce_ketchup_adder.h"
#include "tests/props/food/cooking_scene.h"

using namespace cooking_scene;

namespace {

// The sauce word is deliberately given in another case than in the food's list: "KETCHUP" has to
// match "ketchup", and "mustard" has to match "Mustard".
std::string Bottle(const std::string& name, float x, const std::string& sauce) {
    return Prop(name, x, 0, R"("SauceKetchup")", R"({"type": "ZovSauceKetchupAdder", "m_type": ")" + sauce + "\"}");
}

// A hot dog that takes ketchup (a disc) and mustard (a box), and bottles beside it.
class SauceTest : public CookingSceneTest {
protected:
    void SetUp() override {
        CookingSceneTest::SetUp();
        // The disc image must be in the test's resource folder before the kitchen is loaded, since
        // the sauce list names it as "Sprites/disc". Two different images are needed, or replacing
        // one sauce by another could not be seen.
        const std::filesystem::path root(res.path());
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/disc.png",
                                   root / "Sprites/disc.png", std::filesystem::copy_options::overwrite_existing);
        // The list order fixes the indices used below: ketchup is 0 and mustard is 1. Mayo is left
        // out so that the White bottle has no match.
        LoadKitchen(N("Counter", 0, -1, "",
                      Prop("Hotdog", 0, 0, R"("Food")",
                           R"({"type": "ZovPlaceCollider", "m_unmoveCollideableData": )" + Parts({"Parts/Bun"}) +
                               R"(}, {"type": "ZovSauceKetchupReceiver", "m_ketchupSauceSprite": )" +
                               Ref("Parts/Sauce", "SpriteRenderer") +
                               R"(, "m_ketchupSauceData": [{"m_name": "ketchup", "m_sprite": "Sprites/disc"},
                                  {"m_name": "Mustard", "m_sprite": "Sprites/box"}]})",
                           Place("Bun", 0, 0) + "," + Sprite("Sauce")) +
                          "," + Bottle("Red", 1, "KETCHUP") + "," + Bottle("Yellow", 2, "mustard") + "," +
                          Bottle("White", 3, "mayo") + "," + Prop("Spoon", 4, 0, R"("Holdable")", R"({"type": "ZovCookingUtensil"})")));
        food = Get<ZovSauceKetchupReceiver>("Counter/Hotdog");
    }
    // Tries the utensil first and falls back to the bottle component. The spoon thus arrives with
    // a real trigger of the wrong kind, which is a different case from having no trigger at all.
    void Pour(const std::string& bottle) {
        IMoveColliderTrigger* trigger = Get<ZovCookingUtensil>("Counter/" + bottle);
        if (!trigger) trigger = Get<ZovSauceKetchupAdder>("Counter/" + bottle);
        food->OnItemDragged(trigger, Touch("Counter/" + bottle, "Counter/Hotdog/Parts/Bun"));
    }
    const platform::Sprite* Shown() { return SpriteAt("Counter/Hotdog/Parts/Sauce")->sprite().get(); }
    // The index must be 0 or 1. A negative one would wrap to a huge size_t, so callers test for -1
    // before calling this.
    const platform::Sprite* Listed(int i) { return food->m_ketchupSauceData[static_cast<size_t>(i)].m_sprite.get(); }

    ZovSauceKetchupReceiver* food = nullptr;
};

TEST_F(SauceTest, ABottleOfAListedSauceShowsItWhateverTheCaseAndALaterOneReplacesIt) {
    const platform::Sprite* authored = Shown();
    struct Case {
        const char* bottle;
        int selected;  // after the pour
        int sounds;    // "ketchup" plays so far
    };
    // The rows build on each other, with no reset between them, so their order matters. White
    // appears twice: first it must leave the food bare, and at the end it must leave the mustard
    // in place with no further sound.
    const Case cases[] = {
        {"White", -1, 0},   // a sauce the food does not list
        {"Spoon", -1, 0},   // not a bottle
        {"Red", 0, 1},      // "KETCHUP" is "ketchup"
        {"Yellow", 1, 2},   // "mustard" is "Mustard", and it replaces the ketchup
        {"White", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottle);
        Pour(c.bottle);
        EXPECT_EQ(food->m_selectedSauce, c.selected);
        EXPECT_EQ(Shown(), c.selected < 0 ? authored : Listed(c.selected));
        EXPECT_EQ(Sounding("ketchup"), c.sounds);
        EXPECT_EQ(food->ComponentSave(nullptr, nullptr, false),
                  R"({"m_selectedSauce":)" + std::to_string(c.selected) + "}");
    }
    // Red worked earlier and would select index 0 again; with a null trigger the mustard at index
    // 1 has to stay.
    food->OnItemDragged(nullptr, Touch("Counter/Red", "Counter/Hotdog/Parts/Bun"));
    EXPECT_EQ(food->m_selectedSauce, 1) << "no dragged-side trigger, no sauce";
}

TEST_F(SauceTest, AReloadShowsTheSavedSauceSilentlyAndAnIndexBeyondTheListReadsAsNone) {
    struct Case {
        const char* saved;
        int selected;
        bool warned;
    };
    // With two sauces listed, 0 and 1 are valid. Index 5 must fall back to -1 and log a warning,
    // while a saved -1 is normal and logs nothing.
    const Case cases[] = {
        {R"({"m_selectedSauce":-1})", -1, false},
        {R"({"m_selectedSauce":1})", 1, false},
        {R"({"m_selectedSauce":5})", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Clears the index, the sprite and the log before each row, so nothing left by the
        // previous row can satisfy the checks. With the sprite set to null, a row without a sauce
        // must still show null afterwards.
        food->m_selectedSauce = -1;
        SpriteAt("Counter/Hotdog/Parts/Sauce")->SetSprite(nullptr);
        log.Clear();
        food->ComponentJsonRead(c.saved, nullptr);
        EXPECT_EQ(food->m_selectedSauce, c.selected);
        EXPECT_EQ(Shown(), c.selected < 0 ? nullptr : Listed(c.selected)) << "-1 leaves the food as it is";
        EXPECT_EQ(log.Contains("none shown"), c.warned);
        EXPECT_EQ(Sounding("ketchup"), 0);
    }
}

}  // namespace

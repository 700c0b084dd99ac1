// The kitchen's food mixer played through the real App loop: ingredients dropped into its bowl
// become the first recipe of the book they complete, and its recipe cards page through the book.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log_capture.h"
#include "platform/core/node.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/content/constants.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "props/food/zov_food_mixer_recipe_panel.h"
#include "props/food/zov_food_mixer_surface.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

constexpr const char* kKitchen = "ferla_kingdom_kitchen";
constexpr float kBowlX = 21.6f, kBowlY = 0.8f;

class KitchenMixerPlayTest : public LocationPlayTest {
protected:
    void OpenKitchen() {
        Open(kKitchen);
        ScrollTo(16.1f);
    }
    int CountNamed(const std::string& tag) {
        int n = 0;
        for (ZovObject* o : Prop("")->GetComponentsInChildren<ZovObject>(true))
            if (o->name().starts_with(tag) && !o->Trashed) ++n;
        return n;
    }
    ZovObject* Obj(const std::string& name) { return On<ZovObject>(Anywhere(name)); }
    void IntoBowl(const std::string& name) {
        DropAt(Anywhere(name), kBowlX, kBowlY);
        Run(40);
    }
    Node* Output() { return Prop("fkkFoodMixer/Parts/MixerOutputSurfaceCol"); }
    ZovFoodMixerSurface* Mixer() { return On<ZovFoodMixerSurface>(Prop("fkkFoodMixer")); }
    void Return() { ASSERT_TRUE(AwayAndBack(kKitchen)); }
    LogCapture log;
};

// Sugar, flour and cream wait; a pumpkin completes both the pie and the pumpkin soup, and the pie,
// first in the book, uses its own three; the cream waits for the second pumpkin's soup. The used
// ingredients stay away over two visits while the dishes are there.
TEST_F(KitchenMixerPlayTest, TheFirstRecipeInTheBookIsMadeFromItsOwnIngredients) {
    OpenKitchen();
    for (const char* name : {"fkkMixSugar", "fkkMixFlour", "fkkMixCream"}) IntoBowl(name);
    EXPECT_EQ(Mixer()->IngredientIndexes(), (std::vector<int32_t>{0, 1, 10}));
    EXPECT_EQ(CountNamed("PumpkinPie"), 0);
    IntoBowl("fkkMixPumpkin1");
    Run(20);
    const std::string made = ObjectsOn(Output());
    ASSERT_TRUE(made.starts_with("PumpkinPie") && made.find(' ') == std::string::npos) << made;
    for (const char* used : {"fkkMixSugar", "fkkMixFlour", "fkkMixPumpkin1"}) {
        ASSERT_TRUE(Obj(used)->Trashed) << used;
        EXPECT_EQ(Obj(used)->PuffInto, std::vector<std::string>{made}) << used;
    }
    EXPECT_FALSE(Obj("fkkMixCream")->Trashed);
    EXPECT_EQ(Mixer()->IngredientIndexes(), (std::vector<int32_t>{10}));
    Node* pie = Output()->Find(made);
    ASSERT_TRUE(pie);
    EXPECT_NEAR(pie->localPosition().y, 0.225f, 1e-3f) << "the lower edge of its bottom on the ledge";

    IntoBowl("fkkMixPumpkin2");
    Run(20);
    EXPECT_EQ(CountNamed("PumpkinSoup"), 1);
    EXPECT_TRUE(Obj("fkkMixCream")->Trashed);
    EXPECT_TRUE(Mixer()->IngredientIndexes().empty());

    for (int visit = 0; visit < 2; ++visit) {
        Return();
        EXPECT_EQ(CountNamed("PumpkinPie"), 1) << visit;
        EXPECT_EQ(CountNamed("PumpkinSoup"), 1) << visit;
        for (const char* used : {"fkkMixSugar", "fkkMixFlour", "fkkMixPumpkin", "fkkMixCream"})
            EXPECT_EQ(CountNamed(used), 0) << used << " came back on visit " << visit;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Fish dragged out before the broccoli lands is not counted; put back, the soup is made. A drinks
// mixer makes no food.
TEST_F(KitchenMixerPlayTest, OnlyWhatLiesInTheBowlCountsAndADrinksMixerMakesNoFood) {
    OpenKitchen();
    Mixer()->m_drinkOnly = true;
    IntoBowl("fkkMixFish");
    IntoBowl("fkkMixBroccoli");
    EXPECT_EQ(CountNamed("TunaSoup"), 0);
    EXPECT_EQ(Mixer()->IngredientIndexes(), (std::vector<int32_t>{3, 4}));
    Mixer()->m_drinkOnly = false;
    DropAt(Anywhere("fkkMixFish"), 19.9f, -0.6f);  // back onto the counter
    Run(40);
    EXPECT_EQ(Mixer()->IngredientIndexes(), (std::vector<int32_t>{4}));
    IntoBowl("fkkMixFish");
    Run(20);
    EXPECT_EQ(CountNamed("TunaSoup"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Down from the first card shows the blank page, once more the last recipe; up wraps back.
TEST_F(KitchenMixerPlayTest, TheRecipeCardsPageThroughTheBlankPage) {
    OpenKitchen();
    auto* panel = On<ZovFoodMixerRecipePanel>(Prop("fkkRecipePanel"));
    ASSERT_TRUE(panel);
    auto* card = panel->m_recipeSprite.Get();
    ASSERT_TRUE(card && card->sprite());
    const int last = static_cast<int>(Constants::RecipesBook().size()) - 1;
    const Vector3 at = Prop("fkkRecipePanel")->position();
    struct Step {
        float dy;
        int page;
    };
    for (const Step& s : {Step{-0.3f, -1}, Step{-0.3f, last}, Step{0.3f, -1}, Step{0.3f, 0}, Step{0.3f, 1}}) {
        TapWorld(at.x + 1.3f, at.y + s.dy);
        EXPECT_EQ(panel->m_recipeIndex, s.page);
        EXPECT_EQ(card->sprite() == nullptr, s.page == -1) << s.page;
        if (s.page >= 0) {
            EXPECT_EQ(card->sprite(), Resources::Load<Sprite>("Sprites/Recipes/recipe" + std::to_string(s.page + 1)));
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

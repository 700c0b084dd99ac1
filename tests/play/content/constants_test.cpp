/*
 * Pins the fixed tables and names of the play content: scenes, ingredients, recipes, paths, layers
 * and tags. Recipes refer to ingredients by position, and a recipe's title doubles as its position
 * in the book, so the order of rows is checked along with their text. The table tests need no
 * running app; only the last test uses the app fixture, because it compares constants with the
 * loaded project settings.
 */
#include "play/content/constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "framework/ext/value/unicode_text.h"
#include "platform/core/file_system.h"
#include "platform/data/project_settings.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

TEST(ConstantsTest, LocationTableKeepsItsRowsInOrder) {
    const auto& scenes = Constants::Scenes();
    // Stops the test on a wrong size, since the rows below index up to 60.
    ASSERT_EQ(scenes.size(), 61u);
    struct Row {
        size_t index;
        const char* name;
        const char* id;
        const char* voiceOver;
    };
    // Samples from the start, middle and end of the table: a row inserted or removed shifts the
    // later ones and fails here. An empty last value means the scene has no voice-over.
    const Row rows[] = {
        {0, "ferlaroom1", "fr1", "vo_enjoying_neighborhood"},
        {1, "ferlaroom2", "fr2", ""},
        {19, "ferlastore10", "fs10", "vo_skate_park"},
        {23, "ferla5_rich1", "f5rch1", "vo_mansion_explore"},
        {29, "ferla5_spaceship", "f5sp", "vo_spaceship_explore"},
        {36, "ferla_outing_construction", "focons", "vo_work_busy"},
        {47, "ferla_holiday_xmastown1", "fhxms1", "vo_christmas_season"},
        {50, "ferla_holiday_hotel2", "fhhtl2", ""},
        {60, "ferla_kingdom_kitchen", "fkktc", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(scenes[r.index].m_name, r.name);
        EXPECT_EQ(scenes[r.index].m_id, r.id);
        EXPECT_EQ(scenes[r.index].m_voiceOver, r.voiceOver);
    }
    EXPECT_EQ(std::count_if(scenes.begin(), scenes.end(), [](const SceneData& s) { return s.m_voiceOver.empty(); }),
              18);

    // Names are file names of saves and layouts; ids prefix authored object names.
    std::set<std::string> names, ids;
    // Lookup ignores the case of the name it is given, as the next test shows with FERLAROOM1,
    // while the stored names themselves must already be lower case.
    for (const SceneData& s : scenes) {
        SCOPED_TRACE(s.m_name);
        EXPECT_TRUE(FileSystem::IsSafeName(s.m_name + ".json"));
        EXPECT_EQ(UnicodeText::ToLowerAscii(s.m_name), s.m_name);
        names.insert(s.m_name);
        ids.insert(s.m_id);
    }
    // A set drops duplicates, so equal sizes mean that every name and every id is unique.
    EXPECT_EQ(names.size(), scenes.size());
    EXPECT_EQ(ids.size(), scenes.size());
    // Compares addresses, not contents: both calls must return the same table, so a reference to
    // it can be kept.
    EXPECT_EQ(&Constants::Scenes(), &scenes) << "built once";
}

// Only the whole name matches. "kitchen" is the end of a real name, "ferlaroom" the start of
// several, and "ferlaroom1 " differs by a trailing space; all must throw, as must the empty name.
TEST(ConstantsTest, SceneIdsAreFoundByTheLowerCaseName) {
    const std::pair<const char*, const char*> found[] = {
        {"FERLAROOM1", "fr1"}, {"ferlaroom10", "fr10"}, {"Ferla5_Aqua", "f5aq"}, {"ferla_kingdom_kitchen", "fkktc"}};
    for (const auto& [name, id] : found) EXPECT_EQ(Constants::GetSceneID(name), id) << name;

    for (const char* missing : {"kitchen", "ferlaroom1 ", "", "ferlaroom"}) {
        SCOPED_TRACE(missing);
        try {
            Constants::GetSceneID(missing);
            // Reached only when the call returns normally, so a lookup that quietly yields some id
            // fails the test.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot found id for scene " + std::string(missing) +
                                                 ". Please add to sceneID or use another id");
        }
    }
}

TEST(ConstantsTest, RecipeBookAndIngredientNames) {
    const auto& ingredients = Constants::ListOfIngredients();
    // The fixed positions read below, up to 43, need this size.
    ASSERT_EQ(ingredients.size(), 44u);
    EXPECT_EQ(ingredients[0], "Sugar");
    EXPECT_EQ(ingredients[13], "CookedPasta");
    EXPECT_EQ(ingredients[24], "MilkCartonVanilla");
    EXPECT_EQ(ingredients[39], "SlicedYellowLemon");
    EXPECT_EQ(ingredients[43], "GlassF");
    // No name may appear twice, or two different indices would mean the same ingredient.
    EXPECT_EQ(std::set<std::string>(ingredients.begin(), ingredients.end()).size(), ingredients.size());

    const auto& book = Constants::RecipesBook();
    ASSERT_EQ(book.size(), 22u);
    for (size_t i = 0; i < book.size(); ++i) {
        SCOPED_TRACE(i);
        // Code may index the book directly with a title, as the lambda below does; a recipe put in
        // the wrong place would make it read another recipe.
        EXPECT_EQ(static_cast<size_t>(book[i].m_recipeTitle), i) << "book order is title order";
        // Positions 0 to 9 are foods and 10 to 21 drinks.
        EXPECT_EQ(book[i].m_folderPath, i < 10 ? "Foods" : "Drinks");
        EXPECT_FALSE(book[i].m_listOfIngredients.empty());
        for (int32_t index : book[i].m_listOfIngredients) {
            EXPECT_GE(index, 0);
            // The limit is the size of the ingredient list asserted above, so the two have to
            // change together.
            EXPECT_LT(index, 44);
        }
    }
    // Turns a recipe's indices into names in their stored order. Spelling the names out catches a
    // shift in the ingredient list that would leave every index in range but pointing at a
    // different ingredient.
    auto names = [&](RecipesTitle t) {
        std::vector<std::string> out;
        for (int32_t index : book[static_cast<size_t>(t)].m_listOfIngredients) out.push_back(ingredients[index]);
        return out;
    };
    using V = std::vector<std::string>;
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(names(RecipesTitle::PumpkinPie), (V{"Sugar", "Flour", "Pumpkin"}));
    EXPECT_EQ(names(RecipesTitle::WholeBurger), (V{"MeatPatty", "BurgerTop", "BurgerBottom", "Lettuce", "MeltCheese"}));
    EXPECT_EQ(names(RecipesTitle::CocktailD), (V{"Grape", "Ice", "MilkCartonVanilla", "GlassF"}));
    EXPECT_EQ(names(RecipesTitle::CocktailE), (V{"MilkCartonVanilla", "BubbleBall", "TeaBottle", "GlassB"}));
    EXPECT_EQ(names(RecipesTitle::CocktailL), (V{"MilkCartonVanilla", "SlicedYellowLemon", "FlavorPink", "GlassF"}));
}

TEST(ConstantsTest, RecipePathsJoinFolderAndTitle) {
    const auto& book = Constants::RecipesBook();
    EXPECT_EQ(book.front().GetPath(), "Foods/PumpkinPie");
    EXPECT_EQ(book[8].GetPath(), "Foods/SausageSpaggethi");
    EXPECT_EQ(book.back().GetPath(), "Drinks/CocktailL");

    // Backslashes become slashes, a separator at the end of the folder is not doubled, and an
    // empty folder gives the bare title with no leading slash.
    const std::pair<const char*, const char*> folders[] = {{"Foods\\Hot", "Foods/Hot/TunaSoup"},
                                                           {"Foods/", "Foods/TunaSoup"},
                                                           {"Foods\\", "Foods/TunaSoup"},
                                                           {"", "TunaSoup"}};
    for (const auto& [folder, path] : folders) {
        RecipesDetail r{RecipesTitle::TunaSoup, folder, {}};
        EXPECT_EQ(r.GetPath(), path) << folder;
    }
}

// The pie needs ingredients 0, 1 and 2. Order, repeats and extras in the given list do not matter,
// but each needed index must be present.
TEST(ConstantsTest, ARecipeCanBeMadeWhenEveryIngredientIsThere) {
    const auto& book = Constants::RecipesBook();
    const RecipesDetail& pie = book[static_cast<size_t>(RecipesTitle::PumpkinPie)];
    struct Case {
        std::vector<int32_t> given;
        bool expect;
    };
    // {0, 1, 3} has as many entries as the pie needs and still fails, because 2 is missing;
    // comparing counts would not be enough.
    const Case cases[] = {
        {{2, 0, 1, 5}, true}, {{0, 1}, false}, {{}, false}, {{1, 1, 0, 2, 2}, true}, {{0, 1, 3}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(pie.CanBeSpawn(c.given), c.expect) << ::testing::PrintToString(c.given);

    EXPECT_TRUE((RecipesDetail{RecipesTitle::PumpkinPie, "Foods", {}}.CanBeSpawn({}))) << "nothing needed";

    // One set of ingredients can satisfy two drinks.
    const std::vector<int32_t> tray = {41, 29, 25, 28, 23};
    std::vector<RecipesTitle> made;
    for (const RecipesDetail& r : book)
        if (r.CanBeSpawn(tray)) made.push_back(r.m_recipeTitle);
    // Matches come out in book order, in which CocktailK stands before CocktailG. Comparing the
    // whole list also rules out a third match.
    EXPECT_EQ(made, (std::vector<RecipesTitle>{RecipesTitle::CocktailK, RecipesTitle::CocktailG}));
}

// Saves and built-in layouts are found by these paths; a changed letter would orphan every save.
TEST(ConstantsTest, PathsThatNameSavedAndBuiltInFiles) {
    // The folder values end in a slash, so a file name can be appended directly; losing it would
    // change every joined path.
    const std::pair<std::string_view, std::string_view> paths[] = {
        {Constants::SceneDataFolderName, "SceneData/"},
        {Constants::ResourceSceneData, "JSON/SceneData/"},
        {Constants::ResourceTemplateObjects, "Templates/Objects/"},
        {Constants::ResourceTemplateClonedObjects, "Templates/ClonedSceneNodes/"},
        {Constants::CharacterDefaultSceneData, "JSON/Characters/DefaultCharacterScene"},
        {Constants::GameplayGroup, "GameplayGroup"},
        {Constants::MainCameraMover, "TapAreaCameraMover"},
        {Constants::SceneNodeParts, "Parts"},
    };
    for (const auto& [value, expect] : paths) EXPECT_EQ(value, expect);
}

class ConstantsSettingsTest : public testing_support::AppTest {};

// The play code names layers and tags by these values; the project settings must hold them.
TEST_F(ConstantsSettingsTest, NamedLayersAndTagsMatchTheProjectSettings) {
    // Everything below compares against the loaded settings, so a failed load ends the test here.
    ASSERT_TRUE(ProjectSettings::Load());
    // The name and the index are separate constants for one layer, and this ties them together.
    EXPECT_EQ(ProjectSettings::NameToLayer(Constants::LayerSurface), Constants::LayerSurfaceIndex);
    // No index constant is compared for this layer; a result of 0 or more shows that the name is
    // known.
    EXPECT_GE(ProjectSettings::NameToLayer(Constants::LayerIgnoreRaycast), 0);
    EXPECT_EQ(ProjectSettings::LayerToName(Constants::LayerCameraMoverIndex), "CameraMover");
    EXPECT_EQ(ProjectSettings::LayerToName(Constants::LayerColliderIndex), "Collider");
    EXPECT_EQ(ProjectSettings::LayerToName(Constants::LayerUserInputIndex), "UserInput");
    for (std::string_view tag :
         {Constants::DrinkTextureTag, Constants::CameraFlashTag, Constants::NonPartTag, Constants::UnsaveableTag})
        EXPECT_TRUE(ProjectSettings::HasTag(tag)) << tag;
    // The settings are shared state, so they are put back for the tests that run after this one.
    // The checks above are expectations, not assertions, so a mismatch still reaches this line.
    ProjectSettings::ResetToDefaults();
}

}  // namespace

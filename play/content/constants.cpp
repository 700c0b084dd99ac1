/*
 * Holds fixed content tables and one lookup over them. Each table is a function-local static,
 * built on the first call and handed out by const reference, so callers share one copy that lives
 * until the program ends. The tables depend on each other by position: recipes name their
 * ingredients by index into the ingredient list, so the order of that list is part of the data.
 * Scene lookup instead goes by name and treats an unknown name as an error.
 */
#include "play/content/constants.h"

#include <stdexcept>

#include "framework/ext/value/unicode_text.h"

// Names are written in lower case because GetSceneID lowers its argument and then compares
// exactly; an entry with a capital letter would never be found. Ids have to be listed, as they do
// not follow from the names by one rule: ferla_holiday_beach has fhbch, but ferla_holiday_pumpkin1
// has fopum1. Both names and ids are unique, and a new row should keep them so, since the lookup
// stops at the first match.
const std::vector<SceneData>& Constants::Scenes() {
    static const std::vector<SceneData> scenes = {
        {"ferlaroom1", "fr1", "vo_enjoying_neighborhood"},
        {"ferlaroom2", "fr2", ""},
        {"ferlaroom3", "fr3", ""},
        {"ferlaroom4", "fr4", "vo_house_explore"},
        {"ferlaroom5", "fr5", "vo_enjoying_neighborhood"},
        {"ferlaroom6", "fr6", "vo_house_explore"},
        {"ferlaroom7", "fr7", "vo_house_explore"},
        {"ferlaroom8", "fr8", "vo_enjoying_neighborhood"},
        {"ferlaroom9", "fr9", "vo_house_explore"},
        {"ferlaroom10", "fr10", "vo_enjoying_neighborhood"},
        {"ferlastore1", "fs1", "vo_pet_hospital"},
        {"ferlastore2", "fs2", "vo_work_busy"},
        {"ferlastore3", "fs3", "vo_yummy_food"},
        {"ferlastore4", "fs4", "vo_grocery_store"},
        {"ferlastore5", "fs5", "vo_work_busy"},
        {"ferlastore6", "fs6", "vo_work_busy"},
        {"ferlastore7", "fs7", "vo_work_busy"},
        {"ferlastore8", "fs8", "vo_donuts_pizza"},
        {"ferlastore9", "fs9", "vo_work_busy"},
        {"ferlastore10", "fs10", "vo_skate_park"},
        {"ferla5_brown", "f5br", "vo_beautiful_beach"},
        {"ferla5_nightclub", "f5ng", "vo_music_games"},
        {"ferla5_pink", "f5pk", "vo_house_explore"},
        {"ferla5_rich1", "f5rch1", "vo_mansion_explore"},
        {"ferla5_rich2", "f5rch2", ""},
        {"ferla5_airport1", "f5arp1", "vo_airport_fun"},
        {"ferla5_airport2", "f5arp2", ""},
        {"ferla5_airport3", "f5arp3", ""},
        {"ferla5_aqua", "f5aq", "vo_visit_aquarium"},
        {"ferla5_spaceship", "f5sp", "vo_spaceship_explore"},
        {"ferla_outing_sub1", "fosu1", "vo_enjoying_neighborhood"},
        {"ferla_outing_sub2", "fosu2", "vo_train_station"},
        {"ferla_outing_themepark1", "fothp1", "vo_theme_park"},
        {"ferla_outing_themepark2", "fothp2", "vo_theme_park"},
        {"ferla_outing_hiking1", "fohi1", "vo_park_relax"},
        {"ferla_outing_hiking2", "fohi2", "vo_park_relax"},
        {"ferla_outing_construction", "focons", "vo_work_busy"},
        {"ferla_outing_busstop", "fobuss", "vo_enjoying_neighborhood"},
        {"ferla_outing_farm1", "fofrm1", "vo_farm_fun"},
        {"ferla_outing_farm2", "fofrm2", "vo_farm_fun"},
        {"ferla_holiday_pumpkin1", "fopum1", "vo_fall_season"},
        {"ferla_holiday_pumpkin2", "fopum2", ""},
        {"ferla_holiday_restaurant", "fhres", "vo_work_busy"},
        {"ferla_holiday_hotspring", "fhhot", "vo_snow_winter"},
        {"ferla_holiday_santahouse", "fhsan", "vo_snow_winter"},
        {"ferla_holiday_centralpark", "fhcen", "vo_park_relax"},
        {"ferla_holiday_beach", "fhbch", "vo_beautiful_beach"},
        {"ferla_holiday_xmastown1", "fhxms1", "vo_christmas_season"},
        {"ferla_holiday_xmastown2", "fhxms2", ""},
        {"ferla_holiday_hotel1", "fhhtl1", "vo_hotel_escape"},
        {"ferla_holiday_hotel2", "fhhtl2", ""},
        {"ferla_kingdom_dressing", "fkdrs", ""},
        {"ferla_kingdom_mountain", "fkmtn", ""},
        {"ferla_kingdom_playground1", "fkpg1", ""},
        {"ferla_kingdom_playground2", "fkpg2", ""},
        {"ferla_kingdom_gardenplant", "fkgrp", ""},
        {"ferla_kingdom_princessroom", "fkprm", ""},
        {"ferla_kingdom_witchhouse", "fkwch", ""},
        {"ferla_kingdom_garden", "fkgrd", ""},
        {"ferla_kingdom_petcastle", "fkpct", ""},
        {"ferla_kingdom_kitchen", "fkktc", ""},
    };
    return scenes;
}

// The position of a name is its number in RecipesBook, counted from 0: Sugar is 0 and GlassF is
// 43. Add new names at the end. Inserting one before MeatFish would shift everything after it, and
// TunaSoup, stored as 3 and 4, would then mean the new item and MeatFish instead of MeatFish and
// Broccoli. Reordering or removing names breaks recipes in the same silent way, because the
// numbers still point at some entry.
const std::vector<std::string>& Constants::ListOfIngredients() {
    static const std::vector<std::string> names = {
        "Sugar",         "Flour",      "Pumpkin",      "MeatFish",    "Broccoli",
        "CookedShrimp",  "Chilli",     "MeatChicken",  "Mushroom",    "Carrot",
        "WhippingCream", "MeatPatty",  "Tomato",       "CookedPasta", "MeatBeef",
        "Onion",         "SlicedCorn", "Sausage",      "BurgerTop",   "BurgerBottom",
        "Lettuce",       "MeltCheese", "Grape",        "Ice",         "MilkCartonVanilla",
        "Cherry",        "Pear",       "FlavorYellow", "GreenLemon",  "SoftDrinkGreen",
        "Orange",        "Strawberry", "BubbleBall",   "TeaBottle",   "ChocolateBar",
        "FlavorChoco",   "Kiwi",       "Watermelon",   "RedApple",    "SlicedYellowLemon",
        "FlavorPink",    "GlassB",     "GlassA",       "GlassF",
    };
    return names;
}

// Each row holds a title, a category and indexes into ListOfIngredients. PumpkinSoup's 2 and 10
// are Pumpkin and WhippingCream; CocktailA's 25, 26, 27 and 41 are Cherry, Pear, FlavorYellow and
// GlassB. Indexes rise within a row, and every drink ends with one of the glasses, 41 to 43, while
// no food uses them. Nothing here checks the range, so a new index must stay below the length of
// the list.
const std::vector<RecipesDetail>& Constants::RecipesBook() {
    static const std::vector<RecipesDetail> book = {
        {RecipesTitle::PumpkinPie, "Foods", {0, 1, 2}},
        {RecipesTitle::TunaSoup, "Foods", {3, 4}},
        {RecipesTitle::ShrimpSoup, "Foods", {5, 6}},
        {RecipesTitle::ChickenSoup, "Foods", {7, 8, 9}},
        {RecipesTitle::PumpkinSoup, "Foods", {2, 10}},
        {RecipesTitle::Spaggethi, "Foods", {11, 12, 13}},
        {RecipesTitle::BeefSpaggethi, "Foods", {13, 14}},
        {RecipesTitle::SeafoodSpaggethi, "Foods", {5, 13, 15}},
        {RecipesTitle::SausageSpaggethi, "Foods", {13, 16, 17}},
        {RecipesTitle::WholeBurger, "Foods", {11, 18, 19, 20, 21}},
        {RecipesTitle::CocktailD, "Drinks", {22, 23, 24, 43}},
        {RecipesTitle::CocktailA, "Drinks", {25, 26, 27, 41}},
        {RecipesTitle::CocktailK, "Drinks", {23, 28, 29, 41}},
        {RecipesTitle::CocktailB, "Drinks", {23, 24, 30, 42}},
        {RecipesTitle::CocktailF, "Drinks", {10, 23, 31, 42}},
        {RecipesTitle::CocktailE, "Drinks", {24, 32, 33, 41}},
        {RecipesTitle::CocktailH, "Drinks", {23, 34, 35, 43}},
        {RecipesTitle::CocktailJ, "Drinks", {10, 23, 36, 42}},
        {RecipesTitle::CocktailG, "Drinks", {23, 25, 29, 41}},
        {RecipesTitle::CocktailI, "Drinks", {10, 23, 37, 42}},
        {RecipesTitle::CocktailM, "Drinks", {10, 23, 38, 43}},
        {RecipesTitle::CocktailL, "Drinks", {24, 39, 40, 43}},
    };
    return book;
}

// Finds the id by a linear scan that ignores ASCII case: "FerlaRoom1" is lowered to "ferlaroom1"
// and gives "fr1". The id is returned as a copy.
std::string Constants::GetSceneID(std::string_view sceneName) {
    const std::string lower = UnicodeText::ToLowerAscii(sceneName);
    for (const SceneData& scene : Scenes())
        if (scene.m_name == lower) return scene.m_id;
    // An unlisted name throws instead of returning an empty id, so callers need a listed name or a
    // handler. The message quotes the name as it was passed in, before lowering.
    throw std::runtime_error("Cannot found id for scene " + std::string(sceneName) +
                             ". Please add to sceneID or use another id");
}

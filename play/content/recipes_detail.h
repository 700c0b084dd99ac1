#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/fields.h"

// The recipes of the food mixer, in recipe-book order.
enum class RecipesTitle {
    PumpkinPie,
    TunaSoup,
    ShrimpSoup,
    ChickenSoup,
    PumpkinSoup,
    Spaggethi,
    BeefSpaggethi,
    SeafoodSpaggethi,
    SausageSpaggethi,
    WholeBurger,
    CocktailD,
    CocktailA,
    CocktailK,
    CocktailB,
    CocktailF,
    CocktailE,
    CocktailH,
    CocktailJ,
    CocktailG,
    CocktailI,
    CocktailM,
    CocktailL,
};

QLLBY_ENUM_NAMES(RecipesTitle, {"PumpkinPie", 0}, {"TunaSoup", 1}, {"ShrimpSoup", 2}, {"ChickenSoup", 3},
                 {"PumpkinSoup", 4}, {"Spaggethi", 5}, {"BeefSpaggethi", 6}, {"SeafoodSpaggethi", 7},
                 {"SausageSpaggethi", 8}, {"WholeBurger", 9}, {"CocktailD", 10}, {"CocktailA", 11}, {"CocktailK", 12},
                 {"CocktailB", 13}, {"CocktailF", 14}, {"CocktailE", 15}, {"CocktailH", 16}, {"CocktailJ", 17},
                 {"CocktailG", 18}, {"CocktailI", 19}, {"CocktailM", 20}, {"CocktailL", 21});

// One recipe: what it is, the folder of its result, and the ingredient indices it needs
// (positions in Constants::ListOfIngredients).
struct RecipesDetail {
    RecipesTitle m_recipeTitle = RecipesTitle::PumpkinPie;
    std::string m_folderPath;
    std::vector<int32_t> m_listOfIngredients;

    // The folder and the recipe's name as a resource path, "Foods/PumpkinPie".
    std::string GetPath() const;
    // Whether the given ingredients cover every one the recipe needs; order, repeats and extras
    // do not matter.
    bool CanBeSpawn(const std::vector<int32_t>& ingredients) const;
};

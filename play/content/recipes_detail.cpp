/*
 * Builds a recipe's resource path from its folder and title, and tests whether a set of ingredient
 * indices covers the recipe.
 */
#include "play/content/recipes_detail.h"

#include <algorithm>

namespace {

std::string_view TitleName(RecipesTitle title) {
    for (const auto& [name, value] : platform::EnumNames<RecipesTitle>::values)
        if (value == static_cast<int>(title)) return name;
    // A value without a listed name yields an empty view, so GetPath then returns only the folder.
    return {};
}

}  // namespace

std::string RecipesDetail::GetPath() const {
    std::string path = m_folderPath;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    path += TitleName(m_recipeTitle);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool RecipesDetail::CanBeSpawn(const std::vector<int32_t>& ingredients) const {
    // A recipe that needs nothing is covered by any list, even an empty one.
    return std::all_of(m_listOfIngredients.begin(), m_listOfIngredients.end(), [&](int32_t needed) {
        return std::find(ingredients.begin(), ingredients.end(), needed) != ingredients.end();
    });
}

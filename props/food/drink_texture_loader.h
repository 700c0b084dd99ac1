#pragma once
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector2.h"

class ZovDrinkBase;

// The liquid part of the containers' save records, shared by the drinkable and the pitcher.
namespace drink_texture {

// r, g, b, a as saved.
std::vector<int> ColorBytes(platform::Color32 color);
// Restores the liquid id, the colour (four bytes; anything else is logged and the colour kept),
// the pattern by name from the liquids' texture folder (a name that finds nothing is logged and
// the pattern kept; "" leaves none) and the level, kept between empty and full.
void Restore(ZovDrinkBase& drink, const std::string& drinkID, const std::vector<int>& color,
             const std::string& spriteName, platform::Vector2 placePos);

}  // namespace drink_texture

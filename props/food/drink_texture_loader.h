#pragma once
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/node.h"
#include "platform/core/vector2.h"
#include "props/food/zov_drink_base.h"

namespace platform {
class Fields;
}  // namespace platform

// A saved position as {"x": .., "y": ..}.
struct DrinkPlacePos {
    float x = 0;
    float y = 0;
    void Describe(platform::Fields& f);
};

// The liquid part of the containers' save records, shared by the drinkable and the pitcher.
namespace drink_texture {

// The liquid id, colour bytes, pattern name and level carrier position of a record with the
// fields m_drinkID, m_drinkColor, m_usedSpriteName and m_texturePlacePos.
template <class Model>
void Capture(const ZovDrinkBase& drink, Model& model);

// r, g, b, a as saved.
std::vector<int> ColorBytes(platform::Color32 color);
// Restores the liquid id, the colour (four bytes; anything else is logged and the colour kept),
// the pattern by name from the liquids' texture folder (a name that finds nothing is logged and
// the pattern kept; "" leaves none) and the level, kept between empty and full.
void Restore(ZovDrinkBase& drink, const std::string& drinkID, const std::vector<int>& color,
             const std::string& spriteName, platform::Vector2 placePos);

}  // namespace drink_texture

template <class Model>
void drink_texture::Capture(const ZovDrinkBase& drink, Model& model) {
    model.m_drinkID = drink.m_drinkID;
    model.m_drinkColor = ColorBytes(drink.TextureColor());
    model.m_usedSpriteName = SpriteName(drink.TextureSprite().get());
    if (const platform::Node* place = drink.m_texturePlace.Get())
        model.m_texturePlacePos = {place->localPosition().x, place->localPosition().y};
}

/*
 * Turns a container's liquid into plain values for saving and puts saved values back. Restore
 * treats id, colour, pattern and level separately, so a bad colour or an unknown pattern does not
 * stop the rest. A missing picture or level carrier just skips the steps that need it.
 */
#include "props/food/drink_texture_loader.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/content/constants.h"
#include "props/food/zov_drink_base.h"

void DrinkPlacePos::Describe(platform::Fields& f) {
    f.Field("x", x);
    f.Field("y", y);
}

namespace drink_texture {

std::vector<int> ColorBytes(platform::Color32 c) { return {c.r, c.g, c.b, c.a}; }

void Restore(ZovDrinkBase& drink, const std::string& drinkID, const std::vector<int>& color,
             const std::string& spriteName, platform::Vector2 placePos) {
    drink.m_drinkID = drinkID;
    platform::SpriteRenderer* picture = drink.m_texture.Get();
    // The range is tested before the casts to uint8_t, which would wrap silently: 256 would turn
    // into 0.
    const bool bytes =
        color.size() == 4 && std::all_of(color.begin(), color.end(), [](int v) { return v >= 0 && v <= 255; });
    if (!bytes)
        platform::Log::Warning("saved liquid colour is not four bytes; the colour stays");
    else if (picture)
        picture->SetColor(platform::Color32(static_cast<uint8_t>(color[0]), static_cast<uint8_t>(color[1]),
                                            static_cast<uint8_t>(color[2]), static_cast<uint8_t>(color[3])));
    std::string name = spriteName;
    // Backslashes in a saved name become the forward slashes used in resource paths.
    std::replace(name.begin(), name.end(), '\\', '/');
    std::shared_ptr<platform::Sprite> sprite;
    if (!name.empty()) sprite = platform::Resources::Load<platform::Sprite>(std::string(Constants::DefaultDrinkTexturePath) + name);
    // A failed load must stop here: the null sprite would otherwise reach SetSprite and clear the
    // pattern, as an empty name does.
    if (!name.empty() && !sprite)
        platform::Log::Warning("Failed to load sprite with name: " + name +
                               ", please check if sprite with that name exist in Resources/Sprite/DefaultTextures or not");
    else if (picture)
        picture->SetSprite(sprite);
    if (platform::Node* place = drink.m_texturePlace.Get()) {
        // Full is y = 0 and empty lies below it: with empty at -2, a saved -3 becomes -2 and 0.5
        // becomes 0. std::clamp needs the empty level to be no higher than 0.
        const float y = std::clamp(placePos.y, drink.TextureEmptyTargetY(), 0.0f);
        place->SetLocalPosition({placePos.x, y, place->localPosition().z});
    }
}

}  // namespace drink_texture

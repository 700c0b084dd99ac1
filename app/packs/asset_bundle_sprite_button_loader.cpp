/*
 * Fills a button's state sprites from a list that AttachSprite reads by position, in the order
 * GetAssetPath gives the paths. Init has to run first, as it looks up the button.
 */
#include "app/packs/asset_bundle_sprite_button_loader.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(AssetBundleSpriteButtonLoader);

void AssetBundleSpriteButtonLoader::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_highlighted, m_pressed, m_selected, m_disabled);
}

void AssetBundleSpriteButtonLoader::Init() { m_button.Reset(GetComponent<platform::Button>()); }

void AssetBundleSpriteButtonLoader::AttachSprite(const std::vector<std::shared_ptr<platform::Sprite>>* sprites) {
    platform::Button* button = m_button.Get();
    if (!button || !sprites) return;
    // A short list yields null for the rest: two sprites leave selected and disabled empty.
    auto at = [&](size_t i) { return i < sprites->size() ? (*sprites)[i] : nullptr; };
    platform::SpriteState state = button->spriteState();
    state.highlightedSprite = at(0);
    state.pressedSprite = at(1);
    state.selectedSprite = at(2);
    state.disabledSprite = at(3);
    button->SetSpriteState(state);
}

#pragma once
#include "app/packs/i_sprite_loader.h"
#include "framework/ext/render/sprite_listing.h"
#include "platform/core/component.h"

// The whole sprite list of the sprite listing on its node, from the packs.
class AssetBundleSpriteListingLoader : public platform::Component, public ISpriteLoaderArray {
    QLLBY_COMPONENT(AssetBundleSpriteListingLoader)

public:
    void Describe(platform::Fields& f) override;
    std::vector<std::string> GetAssetPath() override { return m_assetPath; }
    // Empty entries stay empty: the listing keeps its length.
    void AttachSprite(const std::vector<std::shared_ptr<platform::Sprite>>* sprites) override;
    void Init() override;
    SpriteListing* Listing() const { return m_listing.Get(); }

    std::vector<std::string> m_assetPath;

private:
    platform::Ref<SpriteListing> m_listing;
};

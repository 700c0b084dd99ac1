/*
 * Hands a loaded sprite list to the listing component that Init finds on the same node.
 */
#include "app/packs/asset_bundle_sprite_listing_loader.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(AssetBundleSpriteListingLoader);

void AssetBundleSpriteListingLoader::Describe(platform::Fields& f) { f.Field("m_assetPath", m_assetPath); }

void AssetBundleSpriteListingLoader::Init() { m_listing.Reset(GetComponent<SpriteListing>()); }

void AssetBundleSpriteListingLoader::AttachSprite(const std::vector<std::shared_ptr<platform::Sprite>>* sprites) {
    SpriteListing* listing = m_listing.Get();
    // A null list leaves the listing as it was, whereas an empty one is still passed on.
    if (!sprites || !listing) return;
    listing->SetAvailableSprites(*sprites);
}

/*
 * Passes one pack sprite to the image or sprite renderer on the same node. Init must run before
 * AttachSprite, because it looks up the target that AttachSprite writes to. m_renderMode picks the
 * target in both.
 */
#include "app/packs/asset_bundle_sprite_loader.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(AssetBundleSpriteLoader);

void AssetBundleSpriteLoader::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_assetPath, m_renderMode);
}

void AssetBundleSpriteLoader::Init() {
    // Both are cleared first, so a second Init after a change of mode keeps no old target.
    m_image.Reset();
    m_spriteRenderer.Reset();
    if (m_renderMode == TargetType::Image)
        m_image.Reset(GetComponent<platform::Image>());
    else if (m_renderMode == TargetType::SpriteRenderer)
        m_spriteRenderer.Reset(GetComponent<platform::SpriteRenderer>());
}

void AssetBundleSpriteLoader::AttachSprite(std::shared_ptr<platform::Sprite> sprite) {
    if (!sprite) return;
    if (m_renderMode == TargetType::Image) {
        if (auto* image = m_image.Get()) image->SetSprite(std::move(sprite));
    } else if (m_renderMode == TargetType::SpriteRenderer) {
        if (auto* renderer = m_spriteRenderer.Get()) renderer->SetSprite(std::move(sprite));
    }
}

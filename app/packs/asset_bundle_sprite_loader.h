#pragma once
#include "app/packs/i_sprite_loader.h"
#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "tween/targets/target_type.h"

// One sprite from the packs for the image or the sprite renderer on its node.
class AssetBundleSpriteLoader : public platform::Component, public ISpriteLoaderCommon {
    QLLBY_COMPONENT(AssetBundleSpriteLoader)

public:
    void Describe(platform::Fields& f) override;
    std::string GetAssetPath() override { return m_assetPath; }
    void AttachSprite(std::shared_ptr<platform::Sprite> sprite) override;
    void Init() override;

    std::string m_assetPath;
    TargetType m_renderMode = TargetType::SpriteRenderer;

private:
    platform::Ref<platform::Image> m_image;
    platform::Ref<platform::SpriteRenderer> m_spriteRenderer;
};

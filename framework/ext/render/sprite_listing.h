#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "tween/targets/target_type.h"

// Shows one sprite of a list on the sprite renderer or UI image of its own object. The owner
// calls UpdateSprite every frame; a sprite is written only when the chosen index changes, so a
// sprite set from elsewhere in between is left alone.
class SpriteListing : public platform::Component {
    QLLBY_COMPONENT(SpriteListing)

public:
    // Caches the renderer (SpriteRenderer mode) or image (Image mode) of this object.
    void Init();
    void UpdateSprite();

    const std::vector<std::shared_ptr<platform::Sprite>>& availableSprites() const { return m_availableSprite; }
    // The content-pack loader replaces the whole list.
    void SetAvailableSprites(std::vector<std::shared_ptr<platform::Sprite>> sprites) {
        m_availableSprite = std::move(sprites);
    }
    int32_t activeSprite() const { return m_activeSprite; }
    void SetActiveSprite(int32_t index) { m_activeSprite = index; }
    TargetType renderMode() const { return m_renderMode; }
    void SetRenderMode(TargetType mode) { m_renderMode = mode; }
    int32_t lastActive() const { return m_lastActive; }

    void Describe(platform::Fields& f) override;
    void OnEnable() override;

private:
    std::vector<std::shared_ptr<platform::Sprite>> m_availableSprite;
    int32_t m_activeSprite = 0;
    TargetType m_renderMode = TargetType::SpriteRenderer;
    int32_t m_lastActive = -1;
    platform::Ref<platform::SpriteRenderer> m_spriteRenderer;
    platform::Ref<platform::Image> m_image;
};

/*
 * Pushes the chosen sprite into the target that Init cached and remembers the index it last
 * handled. Before Init there is no target, so an update writes nothing; Init then clears the
 * remembered index so the next update tries again.
 */
#include "framework/ext/render/sprite_listing.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using platform::Image;
using platform::SpriteRenderer;

QLLBY_REGISTER_COMPONENT(SpriteListing);

void SpriteListing::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_availableSprite, m_activeSprite, m_renderMode);
}

void SpriteListing::Init() {
    // Both references are dropped first, so running Init after a mode change cannot leave the old
    // target active.
    m_spriteRenderer.Reset();
    m_image.Reset();
    if (m_renderMode == TargetType::SpriteRenderer)
        m_spriteRenderer.Reset(GetComponent<SpriteRenderer>());
    else if (m_renderMode == TargetType::Image)
        m_image.Reset(GetComponent<Image>());
    m_lastActive = -1;
}

void SpriteListing::OnEnable() {
    m_lastActive = -1;
    UpdateSprite();
}

void SpriteListing::UpdateSprite() {
    const bool changed = m_activeSprite != m_lastActive;
    const bool inRange = m_activeSprite >= 0 && m_activeSprite < static_cast<int32_t>(m_availableSprite.size());
    if (changed && inRange) {
        const std::shared_ptr<platform::Sprite>& sprite = m_availableSprite[static_cast<size_t>(m_activeSprite)];
        if (SpriteRenderer* r = m_spriteRenderer.Get())
            r->SetSprite(sprite);
        else if (Image* img = m_image.Get())
            img->SetSprite(sprite);
    }
    // Recorded even when the index was out of range, so replacing the list alone does not redraw
    // an unchanged index; re-enabling does.
    m_lastActive = m_activeSprite;
}

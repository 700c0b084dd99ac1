/*
 * Swaps the display's sprite for the one at the given index.
 */
#include "props/rides/zov_waiting_list_text.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"

QLLBY_REGISTER_COMPONENT(ZovWaitingListText);

void ZovWaitingListText::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sprite, m_sprites);
}

void ZovWaitingListText::SetText(int index) {
    platform::SpriteRenderer* display = m_sprite.Get();
    // Zero-based: ten sprites accept 0 to 9. The negative check has to precede the size_t cast,
    // where -1 would become a huge index.
    if (!display || index < 0 || index >= static_cast<int>(m_sprites.size())) return;
    display->SetSprite(m_sprites[static_cast<size_t>(index)]);
}

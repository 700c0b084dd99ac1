/*
 * Switches a fruit's sprite to mask clipping when it is placed in a juicer and back when it leaves
 * a place, and describes its id, sprite and colour.
 */
#include "props/food/zov_fruit.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "props/food/zov_juicer.h"

QLLBY_REGISTER_COMPONENT(ZovFruit);

void ZovFruit::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_fruitID, m_mainSprite);
    // The field goes through a temporary Color because the member is a Color32; it is copied back
    // only when reading, so writing cannot alter the stored colour.
    platform::Color color = m_color;
    f.Field("m_color", color);
    if (f.reading()) m_color = color;
}

void ZovFruit::OnPlaceSubmit(IPlaceColliderTrigger* place, const ColliderTriggerData&) {
    if (auto* juicer = dynamic_cast<ZovJuicer*>(place)) EnterJuicer(juicer);
}

// Leaving any place, juicer or not, resets the masking.
void ZovFruit::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) { ExitJuicer(); }

void ZovFruit::EnterJuicer(ZovJuicer* juicer) {
    if (platform::SpriteRenderer* sprite = m_mainSprite.Get(); juicer && sprite)
        sprite->SetMaskInteraction(platform::SpriteMaskInteraction::VisibleInsideMask);
}

void ZovFruit::ExitJuicer() {
    if (platform::SpriteRenderer* sprite = m_mainSprite.Get()) sprite->SetMaskInteraction(platform::SpriteMaskInteraction::None);
}

/*
 * Swaps a toy's loose parts for a set of finished sprites. The sprite nodes are switched off after
 * init and on again in OnCombined, which then switches off the owner's part children.
 */
#include "props/general/zov_part_combined_show_inner_sprite.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/general/zov_part_combine_part.h"

QLLBY_REGISTER_COMPONENT(ZovPartCombinedShowInnerSprite);

void ZovPartCombinedShowInnerSprite::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_allSprites);
}

void ZovPartCombinedShowInnerSprite::AfterInitComponent() {
    for (const platform::Ref<platform::SpriteRenderer>& sprite : m_allSprites)
        if (platform::SpriteRenderer* s = sprite.Get()) s->node()->SetActive(false);
}

void ZovPartCombinedShowInnerSprite::OnCombined() {
    for (const platform::Ref<platform::SpriteRenderer>& sprite : m_allSprites)
        if (platform::SpriteRenderer* s = sprite.Get()) s->node()->SetActive(true);
    ZovObject* owner = Owner();
    if (!owner) return;
    // Parts are recognised by their ZovPartCombinePart component; children without it stay as they
    // are.
    for (ZovObject* child : owner->Parenting().Childs())
        if (child && child->ComponentSystem().GetComponent<ZovPartCombinePart>()) child->node()->SetActive(false);
}

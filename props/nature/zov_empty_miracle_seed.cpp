/*
 * Shows a liquid level by sliding a sprite mask between an empty offset and local y 0, while the
 * liquid sprite is given the opposite y. InitComponent caches the nodes and measures the mask, so
 * it has to run before SetFill, which starts its range at that stored offset. Colour and drag
 * state are passed on to other components when those exist.
 */
#include "props/nature/zov_empty_miracle_seed.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovEmptyMiracleSeed);

void ZovEmptyMiracleSeed::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_mask, m_texture);
}

void ZovEmptyMiracleSeed::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    platform::SpriteMask* mask = m_mask.Get();
    m_maskTransform = mask ? mask->node() : nullptr;
    m_textureTransform = m_texture ? m_texture->node() : nullptr;
    // A mask 2 units high gives -2; without a mask the offset is 0.
    m_emptyPos = mask ? -mask->bounds().size().y : 0;
    ZovObject* owner = Owner();
    m_draggable = owner ? owner->ComponentSystem().GetComponent<ZovDraggable>() : nullptr;
    SetTexturePos(m_emptyPos);
}

void ZovEmptyMiracleSeed::SetTexturePos(float y) {
    if (platform::Node* mask = m_maskTransform.Get()) {
        const platform::Vector3 p = mask->localPosition();
        mask->SetLocalPosition({p.x, y, p.z});
    }
    if (platform::Node* texture = m_textureTransform.Get()) {
        const platform::Vector3 p = texture->localPosition();
        texture->SetLocalPosition({p.x, -y, p.z});
    }
}

void ZovEmptyMiracleSeed::SetFill(float fraction) {
    // With an empty offset of -2, a fraction of 0.25 gives -2 + 0.25 * 2 = -1.5.
    SetTexturePos(m_emptyPos + std::clamp(fraction, 0.0f, 1.0f) * (0 - m_emptyPos));
}

void ZovEmptyMiracleSeed::SetColor(const platform::Color& color) {
    if (platform::SpriteRenderer* texture = m_texture.Get()) texture->SetColor(color);
}

void ZovEmptyMiracleSeed::SetDraggableActive(bool active) {
    if (ZovDraggable* draggable = m_draggable.Get()) draggable->SetIsActive(active);
}

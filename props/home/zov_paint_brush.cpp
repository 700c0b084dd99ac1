/*
 * Calls UpdateAlpha on the current easel with the frame time, but only in updates where the
 * brush's local x or y differs from the last one.
 */
#include "props/home/zov_paint_brush.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/home/zov_mountain_easel.h"

QLLBY_REGISTER_COMPONENT(ZovPaintBrush);

void ZovPaintBrush::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_drawID);
}

void ZovPaintBrush::SetEasel(ZovMountainEasel* easel) { m_currentEasel = easel; }
ZovMountainEasel* ZovPaintBrush::GetEasel() const { return m_currentEasel.Get(); }

platform::Vector2 ZovPaintBrush::LocalPosition() const {
    const ZovObject* owner = Owner();
    // Falling back to the last position makes a brush without a node read as standing still, so
    // UpdateComponent leaves the easel alone.
    if (!owner || !owner->node()) return m_lastPosition;
    const platform::Vector3 p = owner->node()->localPosition();
    return {p.x, p.y};
}

void ZovPaintBrush::UpdateComponent(float dt) {
    const platform::Vector2 at = LocalPosition();
    if (at != m_lastPosition)
        if (ZovMountainEasel* easel = m_currentEasel.Get()) easel->UpdateAlpha(dt);
    m_lastPosition = at;
}

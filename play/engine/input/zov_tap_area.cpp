/*
 * Looks up the collider on the area's own node when the input controller retains the component,
 * and hands it out afterwards.
 */
#include "play/engine/input/zov_tap_area.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/physics/collider_2d.h"

QLLBY_REGISTER_COMPONENT(ZovTapArea);

void ZovTapArea::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_owner);
}

void ZovTapArea::InitTapArea() { m_collider2D = node()->GetComponent<platform::Collider2D>(); }

/*
 * Gives one sprite of a character part its renderer, looked up on first use, and its position for
 * each variant.
 */
#include "characters/looks/character_component_unit.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(CharacterComponentUnit);

void CharacterComponentUnit::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_filenameSuffix, m_canChangeColor, m_customPositions);
}

SpriteRenderer* CharacterComponentUnit::Renderer() {
    if (!m_renderer && node()) m_renderer = node()->GetComponent<SpriteRenderer>();
    return m_renderer.Get();
}

void CharacterComponentUnit::ApplyCustomPosition(int type) {
    const int n = static_cast<int>(m_customPositions.size());
    // With three entries, types 0 and 1 both take entry 0, type 3 takes entry 2, and type 4 moves
    // nothing.
    if (n < 1 || n < type || type < 0 || !node()) return;
    const Vector2 p = m_customPositions[type == 0 ? 0 : type - 1];
    node()->SetLocalPosition({p.x, p.y, node()->localPosition().z});
}

/*
 * Gives the angle and offset of a catch, with signs flipped to match its mirroring.
 */
#include "props/nature/zov_caught_orientation.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovCaughtOrientation);

void ZovCaughtOrientation::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_range, m_caughtAngle, m_flipAffectAngle, m_canFlip);
}

float ZovCaughtOrientation::GetOrientation() const {
    const ZovObject* owner = Owner();
    const platform::Node* root = owner ? owner->node() : node();
    // The node's own x scale decides, so a mirrored parent does not count here: 30 becomes -30 at
    // local scale x -1.
    return m_flipAffectAngle && root->localScale().x < 0 ? -m_caughtAngle : m_caughtAngle;
}

platform::Vector2 ZovCaughtOrientation::GetRange() const {
    const ZovObject* owner = Owner();
    const platform::Vector3 scale = (owner ? owner->node() : node())->lossyScale();
    // World scale lends its sign, not its size: (0.5, 0.2) at scale (-2, 1) yields (-0.5, 0.2).
    return {scale.x < 0 ? -m_range.x : m_range.x, scale.y < 0 ? -m_range.y : m_range.y};
}

/*
 * At game start, puts the boat's node at its authored position and then plays the starting tween,
 * if one is named.
 */
#include "props/home/zov_boat.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovBoat);

void ZovBoat::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_initialPosition, m_tweenStart);
}

void ZovBoat::OnStartGame() {
    ZovObject* owner = Owner();
    if (!owner) return;
    platform::Node* root = owner->node();
    // Depth is kept, as the authored position has just x and y.
    root->SetLocalPosition({m_initialPosition.x, m_initialPosition.y, root->localPosition().z});
    if (!m_tweenStart.empty()) owner->Tweener().PlayExistingTween(m_tweenStart);
}

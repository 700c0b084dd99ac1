/*
 * Connects the gun with its targets through listeners added at init. A gun move is clamped to the
 * limits, a tip position is tested against each target, and a target that walks past a limit is
 * told to turn. The machine keeps no state of its own between these calls.
 */
#include "props/rides/zov_frog_machine.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/rides/zov_frog_gun.h"
#include "props/rides/zov_frog_target.h"

QLLBY_REGISTER_COMPONENT(ZovFrogMachine);

void ZovFrogMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_frogGun, m_leftLimit, m_rightLimit, m_availableTarget);
}

void ZovFrogMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    // The lambdas are stored in the gun and the targets, so they hold a Ref and do nothing once
    // the machine is gone.
    platform::Ref<ZovFrogMachine> self(this);
    if (ZovFrogGun* gun = m_frogGun.Get()) {
        gun->OnGunMove.push_back([self](platform::Vector2 p) {
            if (self) self->OnGunMove(p);
        });
        gun->OnCheckHitBox.push_back([self](platform::Vector2 p) {
            if (self) self->OnCheckHitBox(p);
        });
    }
    for (auto& ref : m_availableTarget)
        if (ZovFrogTarget* target = ref.Get())
            target->OnTargetMove.push_back([self](ZovFrogTarget* t, int direction) {
                if (self) self->OnTargetMove(t, direction);
            });
}

void ZovFrogMachine::OnGunMove(platform::Vector2 position) {
    ZovFrogGun* gun = m_frogGun.Get();
    ZovObject* frog = gun ? gun->Owner() : nullptr;
    if (!frog) return;
    platform::Node* node = frog->node();
    const float z = node->localPosition().z;
    // Both sides are local x values, so the limits and the frog need the same parent space. With
    // the left limit at -3, a frog dragged to -3.4 is put back at -3. A missing limit leaves its
    // side open.
    if (m_leftLimit && position.x < m_leftLimit->localPosition().x)
        node->SetLocalPosition({m_leftLimit->localPosition().x, position.y, z});
    else if (m_rightLimit && position.x > m_rightLimit->localPosition().x)
        node->SetLocalPosition({m_rightLimit->localPosition().x, position.y, z});
}

void ZovFrogMachine::OnCheckHitBox(platform::Vector2 position) {
    // The loop doesn't stop at the first hit, so one tongue can tip several targets. A target
    // already falling fails IsCollide and isn't hit twice.
    for (auto& ref : m_availableTarget)
        if (ZovFrogTarget* target = ref.Get(); target && target->IsCollide(position)) target->Hit();
}

void ZovFrogMachine::OnTargetMove(ZovFrogTarget* target, int direction) {
    ZovObject* owner = target ? target->Owner() : nullptr;
    if (!owner) return;
    const float x = owner->node()->localPosition().x;
    // The direction is tested too, because a target that has just turned can still be outside: at
    // -3.1 with a limit of -3 it now walks right, and must not be turned again.
    if ((direction < 0 && m_leftLimit && x < m_leftLimit->localPosition().x) ||
        (direction > 0 && m_rightLimit && x > m_rightLimit->localPosition().x))
        target->SwapDirection();
}

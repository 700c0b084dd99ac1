/*
 * Registers a rotation tween on the owner's parts and replays it on request, after stopping the
 * other rotation tweens. IsRotating reads a shared flag that is raised before the play and lowered
 * by its completion.
 */
#include "play/physics/gravity/gravityable_rotate_logic.h"

#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/engine/objects/zov_tween.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_rotation.h"

GravityableRotateLogic::GravityableRotateLogic(ZovObject* owner) : m_owner(owner) {
    platform::Node* parts = owner ? owner->Parts().Trans() : nullptr;
    if (!parts) return;
    m_gravityTweenRotate = std::make_shared<CTweenRotation>(
        "tw_gravity_rotation", TargetType::Transform, parts,
        RotationData(DefaultRotation, m_gravityRotateInterval, Easing::Linear, 0.0f));
    owner->Tweener().AddTween(m_gravityTweenRotate);
}

void GravityableRotateLogic::RotateTween() {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    owner->Tweener().StopRotateTweens();
    // Without a "Parts" node there is nothing to turn upright.
    if (!m_gravityTweenRotate) return;
    // Each play takes a new number, so a late completion of play 1 finds 2 and leaves the flag
    // raised. The weak pointers let it outlive this object.
    const int serial = ++*m_serial;
    *m_flag = true;
    std::weak_ptr<int> serialOf = m_serial;
    std::weak_ptr<bool> flag = m_flag;
    const bool played = owner->Tweener().PlayExistingTween("tw_gravity_rotation", [serialOf, flag, serial] {
        auto s = serialOf.lock();
        auto f = flag.lock();
        if (s && f && *s == serial) *f = false;
    });
    if (!played) *m_flag = false;
}

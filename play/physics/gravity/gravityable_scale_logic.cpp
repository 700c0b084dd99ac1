/*
 * Registers a scale tween on the owner's node and replays it on request, after stopping the other
 * scale tweens. A shared flag tells whether the latest play is still running.
 */
#include "play/physics/gravity/gravityable_scale_logic.h"

#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_transform.h"
#include "play/engine/objects/zov_tween.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"

GravityableScaleLogic::GravityableScaleLogic(ZovObject* owner) : m_owner(owner) {
    if (!owner) return;
    // Read before the tween is built, because the tween takes it as its scale.
    DefaultScale = owner->RootTransform().DefaultScale;
    m_gravityTweenScaleDown = std::make_shared<CTweenScale>("tw_gravity_scale_down", owner->node(), DefaultScale,
                                                            m_gravityScaleDownInterval, 0.0f, Easing::Linear,
                                                            TargetType::Transform);
    owner->Tweener().AddTween(m_gravityTweenScaleDown);
}

void GravityableScaleLogic::ScaleTween() {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    owner->Tweener().StopScaleTweens();
    // A completion from an earlier play carries an older number and cannot lower the flag for this
    // one.
    const int serial = ++*m_serial;
    *m_flag = true;
    std::weak_ptr<int> serialOf = m_serial;
    std::weak_ptr<bool> flag = m_flag;
    const bool played = owner->Tweener().PlayExistingTween("tw_gravity_scale_down", [serialOf, flag, serial] {
        auto s = serialOf.lock();
        auto f = flag.lock();
        if (s && f && *s == serial) *f = false;
    });
    // Without a play no completion will come, so the flag is lowered here.
    if (!played) *m_flag = false;
}

/*
 * Plays an object's way into the bin. StartAnim sets up a curve, which UpdateComponent moves on
 * each update, and a shrink, which runs on the owner's tween chain. The curve alone decides when
 * the caller's callback runs; the shrink only removes itself.
 */
#include "props/general/zov_destroyable.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"

using platform::Vector2;

QLLBY_REGISTER_COMPONENT(ZovDestroyable);

// Without an owner the component's own node is moved, with no shrink and no busy flag. A call
// during a running curve replaces the stored callback, so the earlier one is dropped.
void ZovDestroyable::StartAnim(std::function<void()> onDestroyDone) {
    ZovObject* owner = Owner();
    platform::Node* target = owner ? owner->node() : node();
    if (owner) owner->IsInAction = true;
    m_onDestroyDone = std::move(onDestroyDone);

    const platform::Vector3 p = target->localPosition();
    // The curve bends halfway along x and 2 above the higher of the start and the parent's origin:
    // from (4, 1) the control point is (2, 3), from (4, -5) it is (2, 2).
    const Vector2 control(p.x * 0.5f, std::max(p.y, 0.0f) + 2.0f);
    m_movement = std::make_unique<BazierMovement>(Vector2(p.x, p.y), Vector2(0, 0), std::vector<Vector2>{control});
    platform::Ref<platform::Node> moved(target);
    m_movement->OnLerp = [moved](Vector2 at) {
        if (platform::Node* n = moved.Get()) n->SetLocalPosition({at.x, at.y, n->localPosition().z});
    };
    m_movement->OnDone = [this] {
        if (ZovObject* o = Owner()) o->IsInAction = false;
        // The callback may destroy this object; nothing here is touched after it.
        auto done = std::move(m_onDestroyDone);
        m_onDestroyDone = nullptr;
        m_movement.reset();
        if (done) done();
    };

    if (owner) {
        auto shrink = std::make_shared<CTweenScale>(kScaleDownTween, target, Vector2(0, 0), m_destroyScaleDownInterval,
                                                    m_destroyScaleDownDelay, Easing::Linear, TargetType::Transform);
        owner->Tweener().Add(shrink);
        // Taken out again when done, so a second throw-away does not replay a finished shrink.
        platform::Ref<ZovObject> ownerRef(owner);
        // Held weakly, so the callback does not itself keep the tween alive.
        std::weak_ptr<CTweenScale> played = shrink;
        owner->Tweener().PlayExistingTween(kScaleDownTween, [ownerRef, played] {
            ZovObject* o = ownerRef.Get();
            if (const auto t = played.lock(); o && t) o->Tweener().Remove(t.get());
        });
    }
}

void ZovDestroyable::UpdateComponent(float dt) {
    if (m_movement) m_movement->UpdateBazierMovement(dt);
}

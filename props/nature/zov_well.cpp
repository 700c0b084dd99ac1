/*
 * Runs a well whose tap sends a bucket down, fills it and brings it back up. OnTap sets the
 * direction, UpdateComponent turns the handles and moves bucket and rope, and the PickUp coroutine
 * reverses the trip after a pause at the bottom. Buckets dropped on the well are stuck to it and
 * eased into their hanging pose by Hang. During a trip the bucket cannot be dragged and the well's
 * colliders are disabled; both are undone at the top.
 */
#include "props/nature/zov_well.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/stick/i_stickable.h"
#include "props/nature/zov_watering_bucket.h"

using platform::Vector2;

QLLBY_REGISTER_COMPONENT(ZovWell);

void WellHandle::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_part, m_nearestPos, m_nearestScale); }

// Half the vertical travel of a handle part, which swings to either side of m_nearestPos.
float WellHandle::Distance() const { return std::fabs(m_originalPos - m_nearestPos); }

void ZovWell::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_handles, m_bucket, m_rope, m_ropeExtension);
}

void ZovWell::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

// Records the resting layout that later movement is measured from, so it has to run before
// anything has moved.
void ZovWell::AfterInitComponent() {
    platform::Node* bucket = m_bucket.Get();
    platform::Node* rope = m_rope.Get();
    m_originBucketPos = bucket ? bucket->localPosition().y : 0;
    // Constant offset that keeps the rope with the bucket: with the rope at 3 and the bucket at 1
    // it is 2, and a bucket lowered to -4 puts the rope at -2.
    m_ropeDistance = bucket && rope ? rope->localPosition().y - bucket->localPosition().y : 0;
    for (WellHandle& handle : m_handles)
        if (platform::Node* part = handle.m_part.Get()) handle.m_originalPos = part->localPosition().y;
    if (platform::Node* extension = m_ropeExtension.Get())
        if (auto* sprite = extension->GetComponentInChildren<platform::SpriteRenderer>(true))
            m_ropeExtensionLength = sprite->localBounds().size().y;
    UpdateRopeExtension();
}

void ZovWell::UpdateRopeExtension() {
    platform::Node* extension = m_ropeExtension.Get();
    platform::Node* rope = m_rope.Get();
    if (!extension || !rope || m_ropeExtensionLength <= 0) return;
    // Scales the extension to fill the gap down to the rope. With the extension at 5, the rope at
    // 2 and a sprite 1.5 high the scale is 3 / 1.5 = 2; a rope above the extension gives 0 and not
    // a negative scale.
    const float stretch = std::max(extension->localPosition().y - rope->localPosition().y, 0.0f) / m_ropeExtensionLength;
    const platform::Vector3 s = extension->localScale();
    extension->SetLocalScale({s.x, stretch, s.z});
}

ZovWateringBucket* ZovWell::HangableBucket(ZovObject* obj) {
    auto* bucket = obj ? obj->ComponentSystem().GetComponent<ZovWateringBucket>() : nullptr;
    // A bucket without an anchor is turned away, because HangPose dereferences the anchor
    // unchecked.
    return bucket && bucket->m_anchor ? bucket : nullptr;
}

Vector2 ZovWell::HangPose(const ZovWateringBucket& bucket) {
    const platform::Vector3 anchor = bucket.m_anchor->localPosition();
    // Only y is negated: an anchor at (0.2, 1.5) gives the position (0.2, -1.5).
    return Vector2(anchor.x, -anchor.y);
}

void ZovWell::OnStartGame() {
    ZovObject* owner = Owner();
    if (!owner) return;
    // If several children are hangable buckets, the last one becomes current.
    for (ZovObject* child : owner->Parenting().Childs())
        if (ZovWateringBucket* bucket = HangableBucket(child)) m_currentBucket = bucket;
    ZovWateringBucket* bucket = m_currentBucket.Get();
    if (!bucket) return;
    ZovObject* object = bucket->Owner();
    const Vector2 pos = HangPose(*bucket);
    // Sets at once the same pose that Hang eases into: anchored position, no rotation and a scale
    // of 1, with z left alone.
    object->node()->SetLocalPosition({pos.x, pos.y, object->node()->localPosition().z});
    if (platform::Node* parts = object->Parts().Trans()) parts->SetLocalRotationZ(0);
    object->node()->SetLocalScale({1, 1, object->node()->localScale().z});
    bucket->SetDraggable(true);
}

bool ZovWell::IsValidStickingObj(ZovObject* obj) {
    return obj && obj->ComponentSystem().GetComponent<ZovWateringBucket>() != nullptr;
}

void ZovWell::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovMoveColliderPart* movePart = colliderData.collidedPart1.Get();
    ZovMoveCollider* mover = movePart ? movePart->MoveCollider() : nullptr;
    ZovObject* object = mover ? mover->Owner() : nullptr;
    ZovWateringBucket* bucket = HangableBucket(object);
    if (!bucket) return;
    // Remembered before sticking and hanging, so a tap during the easing already works with this
    // bucket.
    m_currentBucket = bucket;
    auto* place = dynamic_cast<ZovPlaceColliderPart*>(colliderData.collidedPart2.Get());
    if (auto* stickable = object->ComponentSystem().GetComponent<IStickable>())
        stickable->DoStick(Owner(), place, object, movePart, BaseSenderEv(kStickEvent));
    StartRoutine(Hang(bucket));
}

platform::Routine ZovWell::Hang(platform::Ref<ZovWateringBucket> bucketRef) {
    // The starting pose is read a frame after the drop, once sticking has had time to change the
    // object's local transform.
    co_await platform::NextFrame{};
    ZovWateringBucket* bucket = bucketRef.Get();
    ZovObject* object = bucket ? bucket->Owner() : nullptr;
    if (!object) co_return;
    platform::Node* n = object->node();
    platform::Node* parts = object->Parts().Trans();
    const Vector2 fromPos(n->localPosition().x, n->localPosition().y);
    const Vector2 fromScale(n->localScale().x, n->localScale().y);
    const float fromAngle = parts ? parts->localRotationZ() : 0;
    // Shortest turn back to upright: from 270 degrees, -270 becomes 90 and the parts end at 360,
    // which looks the same as 0.
    float turn = std::fmod(-fromAngle, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    const Vector2 to = HangPose(*bucket);
    float factor = 0;
    while (factor < 1) {
        co_await platform::NextFrame{};
        // The node pointers were taken before the wait, so they may be used only while the bucket
        // still exists.
        if (!bucketRef) co_return;
        // Capped at 1, so the last step lands exactly on the target pose even after a long frame.
        factor = std::min(1.0f, factor + platform::Time::deltaTime() / kHangTime);
        const Vector2 at = fromPos + (to - fromPos) * factor;
        n->SetLocalPosition({at.x, at.y, n->localPosition().z});
        const Vector2 scale = fromScale + (Vector2(1, 1) - fromScale) * factor;
        n->SetLocalScale({scale.x, scale.y, n->localScale().z});
        if (parts) parts->SetLocalRotationZ(fromAngle + turn * factor);
    }
}

void ZovWell::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovMoveColliderPart* movePart = colliderData.collidedPart1.Get();
    ZovMoveCollider* mover = movePart ? movePart->MoveCollider() : nullptr;
    ZovObject* object = mover ? mover->Owner() : nullptr;
    ZovWateringBucket* current = m_currentBucket.Get();
    // Only the removal of the current bucket clears the slot; another object leaving does not
    // affect it.
    if (current && current->Owner() == object) m_currentBucket = nullptr;
}

void ZovWell::SetDisabled(bool disabled) {
    ZovObject* owner = Owner();
    if (!owner) return;
    // The component passes itself as the disabler, so releasing it takes back only its own block
    // on each collider.
    for (ZovUnmoveCollider* collider : owner->node()->GetComponentsInChildren<ZovUnmoveCollider>(true)) {
        if (disabled)
            collider->AddDisabler(this, true);
        else
            collider->RemoveDisabler(this);
    }
}

void ZovWell::OnTap(platform::Collider2D*) {
    // A running trip cannot be restarted. The direction stays at -1 during the pause at the
    // bottom, so taps are ignored there too.
    if (m_bucketDirection != 0) return;
    m_animated = true;
    m_bucketDirection = -1;
    if (ZovWateringBucket* bucket = m_currentBucket.Get()) bucket->SetDraggable(false);
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kHandleSfx, Owner() ? Owner()->node() : nullptr, -1);
    SetDisabled(true);
}

void ZovWell::UpdateComponent(float dt) {
    if (m_animated) {
        // Turns backwards on the way down and forwards on the way up. At 0.5 turns a second, a dt
        // of 0.1 from angle 0 going down gives -18, which the next line wraps to 342.
        m_angle = std::fmod(m_angle + m_rps * 360.0f * dt * static_cast<float>(m_bucketDirection), 360.0f);
        if (m_angle < 0) m_angle += 360.0f;
        const float c = static_cast<float>(std::cos(m_angle * std::numbers::pi / 180.0));
        for (const WellHandle& handle : m_handles) {
            platform::Node* part = handle.m_part.Get();
            if (!part) continue;
            const platform::Vector3 p = part->localPosition();
            // Each part moves up and down with the cosine and so appears to circle. Its scale is
            // m_nearestScale when the cosine is 0 and, for a value of 0.8, rises to 1 at either
            // end of the swing.
            part->SetLocalPosition({p.x, handle.m_nearestPos + handle.Sign() * handle.Distance() * c, p.z});
            const platform::Vector3 s = part->localScale();
            part->SetLocalScale({s.x, handle.m_nearestScale + std::fabs(c * (1 - handle.m_nearestScale)), s.z});
        }
    }
    platform::Node* bucketNode = m_bucket.Get();
    // With the bucket at rest, rope and extension need no update either.
    if (!bucketNode || m_bucketDirection == 0) return;
    const float target = m_bucketDirection < 0 ? m_depthest : m_originBucketPos;
    const platform::Vector3 p = bucketNode->localPosition();
    const float step = m_bucketSpeed * dt;
    const float remaining = target - p.y;
    // Moves a full step only if the target lies farther away than that. At a speed of 2 and a dt
    // of 0.1 the step is 0.2, so with 0.15 left the bucket is set on the target and does not
    // overshoot.
    if (std::fabs(remaining) > step) {
        bucketNode->SetLocalPosition({p.x, p.y + (remaining > 0 ? step : -step), p.z});
    } else {
        bucketNode->SetLocalPosition({p.x, target, p.z});
        // While the bucket waits at the bottom this branch is reached every frame; the cleared
        // flag keeps it from filling again and starting a second PickUp.
        if (m_animated) {
            if (m_bucketDirection < 0) {
                if (ZovWateringBucket* bucket = m_currentBucket.Get()) bucket->SetFillWithWater(true);
                StartRoutine(PickUp());
            } else {
                // Back at the top: the direction returns to 0, which allows the next tap, and
                // dragging and colliders are released.
                m_bucketDirection = 0;
                if (ZovWateringBucket* bucket = m_currentBucket.Get()) bucket->SetDraggable(true);
                if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kHandleSfx, Owner() ? Owner()->node() : nullptr);
                SetDisabled(false);
            }
            m_animated = false;
        }
    }
    // Placed from the bucket's new position, and before the extension, whose length depends on
    // where the rope is.
    if (platform::Node* rope = m_rope.Get()) {
        const platform::Vector3 r = rope->localPosition();
        rope->SetLocalPosition({r.x, bucketNode->localPosition().y + m_ropeDistance, r.z});
    }
    UpdateRopeExtension();
}

// Silences the handle, waits at the bottom and then starts the way up. It sets m_animated only
// after the pause, so UpdateComponent can clear the flag right after starting this routine without
// undoing it.
platform::Routine ZovWell::PickUp() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kHandleSfx, Owner() ? Owner()->node() : nullptr);
    co_await platform::WaitSeconds{kPauseAtBottom};
    m_bucketDirection = 1;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kHandleSfx, Owner() ? Owner()->node() : nullptr, 2);
    m_animated = true;
}

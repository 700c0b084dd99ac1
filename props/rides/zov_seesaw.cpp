/*
 * Keeps track of who sits on each end of the seesaw and picks which way it tips. InitCollider
 * gathers the places of both ends, and landing, dropping and removal calls all go through
 * CollidebleAddCheck and CollidebleRemoveCheck, which set the rider and close or reopen that end's
 * other places. BounceCheck chooses a tilt from the two riders and TweenPlay plays it, with
 * m_isMoving blocking a new choice until it ends.
 */
#include "props/rides/zov_seesaw.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_utils.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/i_gravityable.h"
#include "props/rides/playground_riders.h"

QLLBY_REGISTER_COMPONENT(ZovSeesaw);

void ZovSeesaw::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_leftContent, m_rightContent, m_unrotatedObjects);
}

void ZovSeesaw::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    InitCollider();
}

// Starts from an empty side, so collecting again does not double the entries; a missing content
// node leaves the side empty.
void ZovSeesaw::Collect(platform::Node* content, Side& side) {
    side = {};
    if (!content) return;
    for (ZovUnmoveCollider* collider : content->GetComponentsInChildren<ZovUnmoveCollider>(true)) {
        side.colliders.emplace_back(collider);
        for (ZovUnmoveColliderPart* part : collider->UnmoveColliderParts()) side.parts.emplace_back(part);
    }
}

void ZovSeesaw::InitCollider() {
    Collect(m_leftContent.Get(), m_left);
    Collect(m_rightContent.Get(), m_right);
}

// Takes the first object sitting directly below one of the side's parts as its rider, then closes
// the other places. It needs the parts that InitCollider gathered.
void ZovSeesaw::FindRider(Side& side, platform::Ref<ZovObject>& rider) {
    for (const auto& p : side.parts) {
        ZovUnmoveColliderPart* part = p.Get();
        if (!part) continue;
        for (const auto& child : part->node()->children())
            if (auto* obj = child ? child->GetComponent<ZovObject>() : nullptr) {
                rider = obj;
                SetCollidersEnable(side.colliders, false, part);
                return;
            }
    }
}

void ZovSeesaw::OnStartGame() {
    ZovComponentActive::OnStartGame();
    FindRider(m_left, m_onLeftWeight);
    FindRider(m_right, m_onRightWeight);
}

// Adds or removes the seesaw itself as a disabler, so blocks set by others are not touched by
// this. The exception covers the whole collider that owns the given part, which keeps the rider's
// own place open.
void ZovSeesaw::SetCollidersEnable(const std::vector<platform::Ref<ZovUnmoveCollider>>& colliders, bool enabled,
                                   const ZovUnmoveColliderPart* except) {
    for (const auto& c : colliders) {
        ZovUnmoveCollider* collider = c.Get();
        if (!collider || (except && except->UnmoveCollider() == collider)) continue;
        if (enabled)
            collider->RemoveDisabler(this);
        else
            collider->AddDisabler(this, true);
    }
}

bool ZovSeesaw::Holds(const Side& side, const ZovUnmoveColliderPart* part) {
    for (const auto& p : side.parts)
        if (part && p.Get() == part) return true;
    return false;
}

// The part decides the side; an object on a part that belongs to neither end is ignored.
void ZovSeesaw::CollidebleAddCheck(ZovObject* obj, ZovUnmoveColliderPart* part) {
    if (!obj || !part) return;
    if (Holds(m_left, part)) {
        m_onLeftWeight = obj;
        SetCollidersEnable(m_left.colliders, false, part);
    } else if (Holds(m_right, part)) {
        m_onRightWeight = obj;
        SetCollidersEnable(m_right.colliders, false, part);
    }
}

// Goes by the remembered rider, so the removal of another object reopens nothing.
void ZovSeesaw::CollidebleRemoveCheck(ZovObject* obj) {
    if (!obj) return;
    if (obj == m_onLeftWeight.Get()) {
        m_onLeftWeight = nullptr;
        SetCollidersEnable(m_left.colliders, true, nullptr);
    } else if (obj == m_onRightWeight.Get()) {
        m_onRightWeight = nullptr;
        SetCollidersEnable(m_right.colliders, true, nullptr);
    }
}

void ZovSeesaw::OnObjectLanded(IGravityable* landed) {
    ZovObject* obj = landed ? landed->Owner() : nullptr;
    // A landed object counts only when its direct parent is a place part, so something lying on a
    // rider is not taken for one.
    platform::Node* under = obj && obj->node() ? obj->node()->parent() : nullptr;
    CollidebleAddCheck(obj, under ? under->GetComponent<ZovUnmoveColliderPart>() : nullptr);
}

void ZovSeesaw::OnObjectRemoved(IGravityable* removed) { CollidebleRemoveCheck(removed ? removed->Owner() : nullptr); }

void ZovSeesaw::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    CollidebleAddCheck(playground::RiderOf(colliderData), colliderData.collidedPart2.Get());
}

void ZovSeesaw::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    CollidebleRemoveCheck(playground::RiderOf(colliderData));
}

bool ZovSeesaw::IsValidFallingObj(ZovObject* fallingObj) { return ZovUtils::HasComponentNamed(fallingObj, kAnimalType); }

// Picks the next tilt from the riders and the last one. A single rider tips its end once and
// further calls do nothing. With two riders the first tilt is random and later calls alternate:
// after kLeftWeight the second test fails and the third picks kRightWeight, then the other way
// round. With no rider the seesaw stays as it is.
void ZovSeesaw::BounceCheck() {
    if (m_isMoving) return;
    const bool left = m_onLeftWeight.Get() != nullptr;
    const bool right = m_onRightWeight.Get() != nullptr;
    const bool tilted = m_currentTween == kLeftWeight || m_currentTween == kRightWeight;
    if (left && right && !tilted)
        m_currentTween = platform::Random::Range(0, 2) == 0 ? kRightWeight : kLeftWeight;
    else if (left && m_currentTween != kLeftWeight)
        m_currentTween = kLeftWeight;
    else if (right && m_currentTween != kRightWeight)
        m_currentTween = kRightWeight;
    else
        return;
    TweenPlay();
}

void ZovSeesaw::TweenPlay() {
    ZovObject* owner = Owner();
    if (!owner) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("seesaw", owner->node());
    // Set before the tween is started, so that one ending at once still leaves the flag cleared.
    m_isMoving = true;
    owner->Tweener().PlayTween(m_currentTween, [this] { m_isMoving = false; });
}

// Zeroes the rotation of the listed nodes, so they stay upright while what they hang on is tilted.
void ZovSeesaw::UnrotatedCheck() {
    for (const auto& n : m_unrotatedObjects)
        if (platform::Node* node = n.Get()) node->SetEulerAngles({0, 0, 0});
}

/*
 * Turns the two legs to mirrored angles and swings them with looping tweens. The constructor finds
 * the legs, records their rest angles and registers the tweens with the owner's tweener once; from
 * then on starting and stopping go by tween id, and the angles come from the recorded table. While
 * the pose lasts, the owner's motion is disabled and locked for these legs.
 */
#include "characters/activity/zov_character_floating_outer_space.h"

#include <memory>
#include <string>

#include "characters/activity/pose_part_lookup.h"
#include "characters/zov_character.h"
#include "play/engine/objects/zov_object.h"
#include "tween/typed/c_tween_rotation.h"

using platform::Node;

namespace {
constexpr const char* kPose = "Floating pose";
constexpr float kPaddleIn = 10;
}  // namespace

ZovCharacterFloatingOuterSpace::ZovCharacterFloatingOuterSpace(ZovObject* owner, ZovCharacter* character)
    : m_owner(owner), m_character(character) {
    m_leftLeg = FindPosePart(owner, "LegLeft", kPose);
    m_rightLeg = FindPosePart(owner, "LegRight", kPose);
    const TweenData stroke(TweenType::To, Easing::InOutQuad, TimeData(m_legRotInterval, 0));
    // The sign mirrors the legs: the right one paddles between 10 and 30 degrees, the left one
    // between -10 and -30. A leg that was not found gets neither a table row nor a tween.
    for (auto [leg, sign] : {std::pair{m_rightLeg.Get(), 1.f}, std::pair{m_leftLeg.Get(), -1.f}}) {
        if (!leg) continue;
        m_rotationPose.emplace_back(leg, RotationTarget{leg->localRotationZ(), sign * m_legRot});
        m_tweenFloating.emplace_back(std::make_shared<CTweenRotation>(
            std::string(m_tweenFloatingID), TargetType::Transform, leg,
            std::vector<RotationData>{RotationData(sign * kPaddleIn, stroke), RotationData(sign * m_legRot, stroke)},
            LoopData(-1)));
    }
    if (owner) owner->Tweener().Add(m_tweenFloating);
}

void ZovCharacterFloatingOuterSpace::FloatingAnim() {
    ZovObject* owner = m_owner.Get();
    for (auto& [ref, rot] : m_rotationPose) {
        Node* leg = ref.Get();
        if (!leg) continue;
        if (owner) {
            owner->Motion().SetEnableMotionPart(leg, false);
            owner->Motion().SetPartLocked(leg, true);
        }
        // Starts the leg at 30 (or -30), the tween's last key, so the first stroke runs to 10 like
        // the later loops.
        leg->SetLocalRotationZ(rot.m_target);
    }
    StartFloating();
}

void ZovCharacterFloatingOuterSpace::StartFloating() {
    if (ZovObject* owner = m_owner.Get()) owner->Tweener().PlayExistingTween(m_tweenFloatingID);
}

void ZovCharacterFloatingOuterSpace::StandPose() {
    ZovObject* owner = m_owner.Get();
    // Stopped before the reset below, since a running paddle would turn the legs away from rest
    // again.
    if (owner) owner->Tweener().StopTween(m_tweenFloatingID);
    for (auto& [ref, rot] : m_rotationPose) {
        Node* leg = ref.Get();
        if (!leg) continue;
        leg->SetLocalRotationZ(rot.m_default);
        if (owner) {
            owner->Motion().SetPartLocked(leg, false);
            owner->Motion().SetEnableMotionPart(leg, true);
            owner->Motion().OverrideMotionPart(leg);
        }
    }
}

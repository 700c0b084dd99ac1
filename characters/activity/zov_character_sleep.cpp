/*
 * Puts the whole character to sleep, lying or upright, and wakes it. Both starts share FallAsleep,
 * which registers the character as a disabler on the owner's unmove colliders and stops and locks
 * all motion. The lying pose then turns the parts by its left or right table, while the upright
 * one leaves the angles as they are. Waking reverses these steps and gives a hand that holds an
 * item its holding angles instead of rest.
 */
#include "characters/activity/zov_character_sleep.h"

#include "characters/activity/pose_part_lookup.h"
#include "characters/activity/zov_character_game_controller.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"

using platform::Node;

namespace {
constexpr const char* kPose = "Sleep pose";
}

ZovCharacterSleep::ZovCharacterSleep(ZovObject* owner, ZovCharacter* character) : m_owner(owner), m_character(character) {
    m_body = FindPosePart(owner, "Body", kPose);
    m_armRight = FindPosePart(owner, "ArmRightGroup", kPose);
    m_handRight = FindPosePart(owner, "ArmRightGroup/HandRight", kPose);
    m_armLeft = FindPosePart(owner, "ArmLeftGroup", kPose);
    m_handLeft = FindPosePart(owner, "ArmLeftGroup/HandLeft", kPose);
    m_legRight = FindPosePart(owner, "LegRight", kPose);
    m_footRight = FindPosePart(owner, "LegRight/FootRight", kPose);
    m_legLeft = FindPosePart(owner, "LegLeft", kPose);
    m_footLeft = FindPosePart(owner, "LegLeft/FootLeft", kPose);
    // Each row holds the angle for lying left, then for lying right. The variants mirror each
    // other: 30 for the right arm in the left one answers -30 for the left arm in the right one.
    // The feet's -40 and 90 are the exception.
    Row(m_body.Get(), -5, 5);
    Row(m_armRight.Get(), 30, 20);
    Row(m_armLeft.Get(), -20, -30);
    Row(m_handRight.Get(), -110, 20);
    Row(m_handLeft.Get(), -20, 110);
    Row(m_legRight.Get(), -20, 40);
    Row(m_legLeft.Get(), -40, 20);
    Row(m_footRight.Get(), -10, -40);
    Row(m_footLeft.Get(), 90, 10);
}

void ZovCharacterSleep::Row(Node* part, float left, float right) {
    if (!part) return;
    const float rest = part->localRotationZ();
    m_rotationValuesLeft.emplace_back(part, RotationTarget{rest, left});
    m_rotationValuesRight.emplace_back(part, RotationTarget{rest, right});
}

void ZovCharacterSleep::FallAsleep() {
    ZovObject* owner = m_owner.Get();
    ZovCharacter* character = m_character.Get();
    // Waking passes the same character to RemoveDisabler, so both calls name the same disabler.
    if (owner && owner->node() && character)
        for (ZovUnmoveCollider* c : owner->node()->GetComponents<ZovUnmoveCollider>()) c->AddDisabler(character, true);
    if (owner) {
        // Motion is stopped for the whole owner and not part by part, so upright sleep, which
        // walks no table, is covered too.
        owner->Motion().SetEnableMotionAll(false);
        owner->Motion().SetAllLocked(true);
    }
}

void ZovCharacterSleep::SleepHorizontalPose(bool isLeft) {
    FallAsleep();
    for (auto& [ref, rot] : isLeft ? m_rotationValuesLeft : m_rotationValuesRight)
        if (Node* part = ref.Get()) part->SetLocalRotationZ(rot.m_target);
    if (ZovCharacterView* view = m_character ? m_character->CharacterView() : nullptr) view->SetSleep(true);
}

void ZovCharacterSleep::SleepVerticalPose() {
    FallAsleep();
    if (ZovCharacterView* view = m_character ? m_character->CharacterView() : nullptr) view->SetSleep(true);
}

void ZovCharacterSleep::StandPose() {
    ZovObject* owner = m_owner.Get();
    ZovCharacter* character = m_character.Get();
    if (owner && owner->node() && character)
        for (ZovUnmoveCollider* c : owner->node()->GetComponents<ZovUnmoveCollider>()) c->RemoveDisabler(character);
    if (owner) {
        owner->Motion().SetAllLocked(false);
        owner->Motion().SetEnableMotionAll(true);
    }
    // The left table serves both variants, because Row puts the same parts with the same rest
    // angles into both.
    for (auto& [ref, rot] : m_rotationValuesLeft) {
        Node* part = ref.Get();
        if (!part) continue;
        CheckHandsStandRot(part, rot.m_default);
        // By now the part has its final angle, at rest or holding.
        if (owner) owner->Motion().OverrideMotionPart(part);
    }
    if (ZovCharacterView* view = character ? character->CharacterView() : nullptr) view->SetSleep(false);
}

void ZovCharacterSleep::CheckHandsStandRot(Node* part, float rest) {
    if (!part) return;
    const ZovCharacterGameController* c = m_character ? m_character->CharacterController() : nullptr;
    using G = ZovCharacterGameController;
    // With only the left hand holding, the left arm group goes to -53 and its hand to -80, while
    // the right arm goes to rest. Without a controller no hand counts as holding.
    if (c && c->IsLeftHold && (part == m_armLeft.Get() || part == m_handLeft.Get())) {
        part->SetLocalRotationZ(part == m_armLeft.Get() ? G::m_armLeftHoldRot : G::m_handLeftHoldRot);
        return;
    }
    if (c && c->IsRightHold && (part == m_armRight.Get() || part == m_handRight.Get())) {
        part->SetLocalRotationZ(part == m_armRight.Get() ? G::m_armRightHoldRot : G::m_handRightHoldRot);
        return;
    }
    part->SetLocalRotationZ(rest);
}

/*
 * Bends the legs and feet to the seated angles declared in the game controller and turns them
 * back. The constructor records each part it finds with its current angle as rest, and both poses
 * walk that table. Sitting takes a part out of the owner's motion before turning it; standing
 * turns it back first and then returns it to motion.
 */
#include "characters/activity/zov_character_sit.h"

#include "characters/activity/pose_part_lookup.h"
#include "characters/activity/zov_character_game_controller.h"
#include "characters/zov_character.h"
#include "platform/core/log.h"
#include "play/engine/objects/zov_object.h"

using platform::Node;

ZovCharacterSit::ZovCharacterSit(ZovObject* owner, ZovCharacter* character) : m_owner(owner), m_character(character) {
    m_leftLeg = FindPosePart(owner, "LegLeft", "Seated pose");
    m_leftFoot = FindPosePart(owner, "LegLeft/FootLeft", "Seated pose");
    m_rightLeg = FindPosePart(owner, "LegRight", "Seated pose");
    m_rightFoot = FindPosePart(owner, "LegRight/FootRight", "Seated pose");
    // A foot hangs under its leg, so the angles add up: -50 for the left leg and 60 for its foot
    // leave the foot turned by 10, and the right side by -10.
    Record(m_leftLeg.Get(), ZovCharacterGameController::m_legLeftSitRot);
    Record(m_leftFoot.Get(), ZovCharacterGameController::m_footLeftSitRot);
    Record(m_rightLeg.Get(), ZovCharacterGameController::m_legRightSitRot);
    Record(m_rightFoot.Get(), ZovCharacterGameController::m_footRightSitRot);
}

void ZovCharacterSit::Record(Node* part, float target) {
    if (!part) return;
    // The rest angle is read here, so this has to run before the first pose.
    m_rotationValues.emplace_back(part, RotationTarget{part->localRotationZ(), target});
}

void ZovCharacterSit::SitPose() {
    ZovObject* owner = m_owner.Get();
    for (auto& [ref, rot] : m_rotationValues) {
        Node* part = ref.Get();
        if (!part) continue;
        if (owner) {
            owner->Motion().SetEnableMotionPart(part, false);
            owner->Motion().SetPartLocked(part, true);
        }
        part->SetLocalRotationZ(rot.m_target);
    }
}

void ZovCharacterSit::StandPose() {
    ZovObject* owner = m_owner.Get();
    for (auto& [ref, rot] : m_rotationValues) {
        Node* part = ref.Get();
        if (!part) continue;
        part->SetLocalRotationZ(rot.m_default);
        if (owner) {
            owner->Motion().SetPartLocked(part, false);
            owner->Motion().SetEnableMotionPart(part, true);
            owner->Motion().OverrideMotionPart(part);
        }
    }
}

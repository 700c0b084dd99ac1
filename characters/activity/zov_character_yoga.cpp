/*
 * Puts the body into a standing or a seated yoga pose and takes it out again. The constructor
 * fills one table for each pose from a single list of rows, both with the same rest angles. Either
 * start closes the character's places, then takes the parts of its table out of motion and turns
 * them. StandPose ends both poses through the standing table, which contains the seated parts as
 * well.
 */
#include "characters/activity/zov_character_yoga.h"

#include <string>

#include "characters/activity/pose_part_lookup.h"
#include "characters/activity/zov_character_game_controller.h"
#include "characters/zov_character.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"

using platform::Node;

namespace {
constexpr const char* kPose = "Yoga pose";
}

ZovCharacterYoga::ZovCharacterYoga(ZovObject* owner, ZovCharacter* character) : m_owner(owner), m_character(character) {
    struct Row {
        const char* path;
        float standing;
        float seated;
        bool inSeated;
    };
    // The arm rows have false in the last column, so they stay out of the seated table and their
    // seated 0 is not applied. A foot's angle adds to its leg's: seated, 70 and -140 leave the
    // right foot at -70.
    static constexpr Row kRows[] = {
        {"LegRight", 80, 70, true},          {"LegRight/FootRight", -140, -140, true},
        {"LegLeft", -3, -70, true},          {"LegLeft/FootLeft", 0, 140, true},
        {"ArmRightGroup", 90, 0, false},     {"ArmLeftGroup", -90, 0, false},
    };
    for (const Row& r : kRows) {
        Node* part = FindPosePart(owner, r.path, kPose);
        if (!part) continue;
        const float rest = part->localRotationZ();
        m_rotationPose1.emplace_back(part, RotationTarget{rest, r.standing});
        if (r.inSeated) m_rotationPose2.emplace_back(part, RotationTarget{rest, r.seated});
    }
}

bool ZovCharacterYoga::SkipsHoldingArm(const Node* part) const {
    const ZovCharacterGameController* c = m_character ? m_character->CharacterController() : nullptr;
    if (!c || !part) return false;
    // The hand hangs under the arm group, so leaving the group alone also keeps the held item
    // where it is.
    const std::string& name = part->name();
    if (c->IsLeftHold && (name == "HandLeft" || name == "ArmLeftGroup")) return true;
    return c->IsRightHold && (name == "HandRight" || name == "ArmRightGroup");
}

void ZovCharacterYoga::SetPlacesOpen(bool open) {
    ZovObject* owner = m_owner.Get();
    ZovCharacter* character = m_character.Get();
    // Without one of these the places stay as they are, but the poses still turn the parts.
    if (!owner || !owner->node() || !character) return;
    for (ZovUnmoveCollider* c : owner->node()->GetComponents<ZovUnmoveCollider>()) {
        if (open) c->RemoveDisabler(character);
        else c->AddDisabler(character, true);
    }
}

void ZovCharacterYoga::YogaSitPose() {
    SetPlacesOpen(false);
    ZovObject* owner = m_owner.Get();
    // Needs no check for a holding arm, since this table has only legs and feet.
    for (auto& [ref, rot] : m_rotationPose2) {
        Node* part = ref.Get();
        if (!part) continue;
        if (owner) {
            owner->Motion().SetEnableMotionPart(part, false);
            owner->Motion().SetPartLocked(part, true);
        }
        part->SetLocalRotationZ(rot.m_target);
    }
}

void ZovCharacterYoga::YogaStandPose() {
    SetPlacesOpen(false);
    ZovObject* owner = m_owner.Get();
    for (auto& [ref, rot] : m_rotationPose1) {
        Node* part = ref.Get();
        // The check comes before the motion calls, so a holding arm keeps its motion and lock
        // state as well as its angle.
        if (!part || SkipsHoldingArm(part)) continue;
        if (owner) {
            owner->Motion().SetEnableMotionPart(part, false);
            owner->Motion().SetPartLocked(part, true);
        }
        part->SetLocalRotationZ(rot.m_target);
    }
}

void ZovCharacterYoga::StandPose() {
    SetPlacesOpen(true);
    ZovObject* owner = m_owner.Get();
    // After the seated pose this also sets empty arms to rest, though that pose did not turn them.
    for (auto& [ref, rot] : m_rotationPose1) {
        Node* part = ref.Get();
        if (!part || SkipsHoldingArm(part)) continue;
        part->SetLocalRotationZ(rot.m_default);
        if (owner) {
            owner->Motion().SetPartLocked(part, false);
            owner->Motion().SetEnableMotionPart(part, true);
            owner->Motion().OverrideMotionPart(part);
        }
    }
}

#include "characters/activity/zov_character_sit.h"

#include "characters/activity/zov_character_game_controller.h"
#include "characters/zov_character.h"
#include "platform/core/log.h"
#include "play/engine/objects/zov_object.h"

using platform::Node;

namespace {

Node* ChildNamed(Node* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (const auto& c : parent->children())
        if (Node* n = c.Get(); n && n->name() == name) return n;
    return nullptr;
}

}  // namespace

ZovCharacterSit::ZovCharacterSit(ZovObject* owner, ZovCharacter* character) : m_owner(owner), m_character(character) {
    Node* parts = owner ? owner->Parts().Trans() : nullptr;
    m_leftLeg = ChildNamed(parts, "LegLeft");
    m_leftFoot = ChildNamed(m_leftLeg.Get(), "FootLeft");
    m_rightLeg = ChildNamed(parts, "LegRight");
    m_rightFoot = ChildNamed(m_rightLeg.Get(), "FootRight");
    Record(m_leftLeg.Get(), ZovCharacterGameController::m_legLeftSitRot);
    Record(m_leftFoot.Get(), ZovCharacterGameController::m_footLeftSitRot);
    Record(m_rightLeg.Get(), ZovCharacterGameController::m_legRightSitRot);
    Record(m_rightFoot.Get(), ZovCharacterGameController::m_footRightSitRot);
}

void ZovCharacterSit::Record(Node* part, float target) {
    // A template without the part is not provided for; the pose leaves it out.
    if (!part) return;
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

#pragma once
#include <utility>
#include <vector>

#include "characters/activity/rotation_target.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

class ZovCharacter;
class ZovObject;

// The seated pose: legs and feet bent to fixed angles with their sway locked, and back.
class ZovCharacterSit {
public:
    using RotationTarget = ::RotationTarget;

    ZovCharacterSit(ZovObject* owner, ZovCharacter* character);

    void SitPose();
    void StandPose();

    // Recorded parts in set-up order ("LegLeft", "FootLeft", "LegRight", "FootRight").
    const std::vector<std::pair<platform::Ref<platform::Node>, RotationTarget>>& RotationValues() const {
        return m_rotationValues;
    }

private:
    void Record(platform::Node* part, float target);

    std::vector<std::pair<platform::Ref<platform::Node>, RotationTarget>> m_rotationValues;
    platform::Ref<ZovObject> m_owner;
    platform::Ref<ZovCharacter> m_character;
    platform::Ref<platform::Node> m_leftLeg;
    platform::Ref<platform::Node> m_leftFoot;
    platform::Ref<platform::Node> m_rightLeg;
    platform::Ref<platform::Node> m_rightFoot;
};

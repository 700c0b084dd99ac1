#pragma once
#include "characters/activity/rotation_target.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

class ZovCharacter;
class ZovObject;

// The standing and the seated yoga pose on a mat; a holding arm keeps its holding angle.
class ZovCharacterYoga {
public:
    ZovCharacterYoga(ZovObject* owner, ZovCharacter* character);

    void YogaSitPose();
    void YogaStandPose();
    // The standing table holds every part either pose turns, so it restores both.
    void StandPose();

    const PoseTable& RotationPose1() const { return m_rotationPose1; }
    const PoseTable& RotationPose2() const { return m_rotationPose2; }

private:
    bool SkipsHoldingArm(const platform::Node* part) const;
    void SetPlacesOpen(bool open);

    PoseTable m_rotationPose1;
    PoseTable m_rotationPose2;
    platform::Ref<ZovObject> m_owner;
    platform::Ref<ZovCharacter> m_character;
};

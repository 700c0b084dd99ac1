#pragma once
#include "characters/activity/rotation_target.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

class ZovCharacter;
class ZovObject;

// Lying (left or right variant) or upright sleep: all sway locked, places closed, eyes shut.
class ZovCharacterSleep {
public:
    ZovCharacterSleep(ZovObject* owner, ZovCharacter* character);

    void SleepHorizontalPose(bool isLeft);
    void SleepVerticalPose();
    void StandPose();
    // A holding hand's arm and hand go back to the holding angles, every other part to `rest`.
    void CheckHandsStandRot(platform::Node* part, float rest);

    const PoseTable& RotationValuesLeft() const { return m_rotationValuesLeft; }
    const PoseTable& RotationValuesRight() const { return m_rotationValuesRight; }

private:
    void FallAsleep();
    void Row(platform::Node* part, float left, float right);

    platform::Ref<ZovObject> m_owner;
    platform::Ref<ZovCharacter> m_character;
    platform::Ref<platform::Node> m_body;
    platform::Ref<platform::Node> m_armRight;
    platform::Ref<platform::Node> m_handRight;
    platform::Ref<platform::Node> m_armLeft;
    platform::Ref<platform::Node> m_handLeft;
    platform::Ref<platform::Node> m_legRight;
    platform::Ref<platform::Node> m_footRight;
    platform::Ref<platform::Node> m_legLeft;
    platform::Ref<platform::Node> m_footLeft;
    PoseTable m_rotationValuesLeft;
    PoseTable m_rotationValuesRight;
};

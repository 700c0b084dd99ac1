#pragma once
#include <string_view>
#include <vector>

#include "characters/activity/rotation_target.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "tween/chain/tween_handle.h"

class ZovCharacter;
class ZovObject;

// In outer space the legs spread and paddle slowly until the character leaves the area.
class ZovCharacterFloatingOuterSpace {
public:
    static constexpr float m_legRot = 30;
    static constexpr float m_legRotInterval = 1.0f;
    static constexpr std::string_view m_tweenFloatingID = "tw_floating_space";

    ZovCharacterFloatingOuterSpace(ZovObject* owner, ZovCharacter* character);

    void FloatingAnim();
    // Plays the paddle tweens that are not playing yet, so a second start adds no copy.
    void StartFloating();
    // Only the paddle tweens stop; other tweens of the character play on.
    void StandPose();

    const PoseTable& RotationPose() const { return m_rotationPose; }
    const std::vector<TweenHandle>& TweenFloating() const { return m_tweenFloating; }

private:
    platform::Ref<ZovObject> m_owner;
    platform::Ref<ZovCharacter> m_character;
    platform::Ref<platform::Node> m_leftLeg;
    platform::Ref<platform::Node> m_rightLeg;
    std::vector<TweenHandle> m_tweenFloating;
    PoseTable m_rotationPose;
};

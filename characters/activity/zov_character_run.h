#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "tween/chain/tween_handle.h"
#include "tween/typed/move_data.h"
#include "tween/typed/rotation_data.h"

class IUnmoveColliderDisabler;
class ZovCharacter;
class ZovObject;

// Running on the spot: endless keyframe tweens on the head, hair, body, arms, skirt and legs,
// built once on the owner's chainer and played by id; a holding arm does not swing.
class ZovCharacterRun {
public:
    static constexpr float m_runningSpeed = 0.08f;
    static constexpr float m_stopSpeed = 0.1f;
    static constexpr float m_headMovementDistanceY = 0.01f;
    static constexpr float m_bodyMovementDistanceY = 0.005f;
    static constexpr float m_legMovementDistanceY = 0.03f;
    static constexpr float m_hairBackRotationDistance = 1.0f;
    static constexpr float m_skirtRotationDistance = 0.5f;
    static constexpr float m_handRotationDurationDistance = 1.5f;
    static constexpr std::string_view m_tweenRunID = "tw_run";
    static constexpr std::string_view m_tweenHandLeftWithoutHold = "tw_handleftwithouthold";
    static constexpr std::string_view m_tweenHandRightWithoutHold = "tw_handrightwithouthold";
    static constexpr std::string_view m_tweenStopRunID = "tw_stoprun";
    static constexpr std::string_view m_tweenStopHandLeftWithoutHold = "tw_stophandleftwithouthold";
    static constexpr std::string_view m_tweenStopHandRightWithoutHold = "tw_stophandrightwithouthold";

    ZovCharacterRun(ZovObject* owner, ZovCharacter* character);

    void RunAnim();
    // Stops with the controller's current hold flags.
    void StandPose();
    void StartRunning(bool isLeftHold, bool isRightHold);
    // Stops every tween of the character, then eases the parts back to rest; the places open
    // again when that is done.
    void StopRunning(bool isLeftHold, bool isRightHold);
    // The character's places and those of everything it carries.
    void ToggleDisableCollider(bool disable, IUnmoveColliderDisabler* disabler);

    const std::vector<TweenHandle>& TweenRun() const { return m_tweenRun; }
    const std::vector<TweenHandle>& TweenStop() const { return m_tweenStop; }

private:
    using Moves = std::array<MoveData, 3>;
    using Turns = std::array<RotationData, 3>;

    // Three keyframes around `rest`: rest + first, rest + second, rest.
    static Moves MoveCycle(platform::Vector2 rest, float first, float second);
    static Turns TurnCycle(float rest, float first, float second);
    void AddRunMove(std::string_view id, platform::Node* part, const Moves& keys);
    void AddRunTurn(std::string_view id, platform::Node* part, const Turns& keys);
    void AddStopMove(std::string_view id, platform::Node* part, platform::Vector2 rest);
    void AddStopTurn(std::string_view id, platform::Node* part, float rest);
    void SetSwayLocked(bool locked);

    platform::Ref<ZovObject> m_owner;
    platform::Ref<ZovCharacter> m_character;
    platform::Ref<platform::Node> m_head;
    platform::Ref<platform::Node> m_hairBack;
    platform::Ref<platform::Node> m_hairFront;
    platform::Ref<platform::Node> m_body;
    platform::Ref<platform::Node> m_leftHand;
    platform::Ref<platform::Node> m_rightHand;
    platform::Ref<platform::Node> m_skirt;
    platform::Ref<platform::Node> m_leftLeg;
    platform::Ref<platform::Node> m_rightLeg;
    Moves m_headMoveData;
    Moves m_hairBackMoveData;
    Moves m_bodyMoveData;
    Moves m_leftLegMoveData;
    Moves m_rightLegMoveData;
    Turns m_hairBackRotationData;
    Turns m_hairFrontRotationData;
    Turns m_leftHandRotationDataWithoutHold;
    Turns m_rightHandRotationDataWithoutHold;
    Turns m_skirtRotationData;
    std::vector<TweenHandle> m_tweenRun;
    std::vector<TweenHandle> m_tweenStop;
};

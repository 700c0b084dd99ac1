/*
 * Runs the character on the spot with looping three-key tweens and eases it back with a second set
 * of tweens. The constructor reads the parts' rest positions and angles, builds both sets from
 * them and adds them to the owner's tweener; a start or stop then only chooses tween ids. Each arm
 * has ids of its own, so the hold flags can leave it out. A start closes the character's places
 * and locks the sway of arms and legs, and the stop undoes both once the parts are back at rest.
 */
#include "characters/activity/zov_character_run.h"

#include <memory>
#include <string>

#include "characters/activity/pose_part_lookup.h"
#include "characters/activity/zov_character_game_controller.h"
#include "characters/zov_character.h"
#include "framework/ext/scene/transform_ext.h"
#include "play/engine/objects/zov_object.h"
#include "tween/typed/c_tween_move.h"
#include "tween/typed/c_tween_rotation.h"

using platform::Node;
using platform::Vector2;

namespace {
constexpr const char* kPose = "Run";
// The durations are 0.08, 0.16 and 0.08. The middle key crosses from one side of rest to the
// other, twice the distance of the outer two, so the speed stays even through the 0.32 cycle.
constexpr float kKeyTimes[3] = {ZovCharacterRun::m_runningSpeed, 2 * ZovCharacterRun::m_runningSpeed,
                                ZovCharacterRun::m_runningSpeed};

TweenData Linear(float duration) { return TweenData(TweenType::To, Easing::Linear, TimeData(duration, 0)); }
// A missing part gives a zero rest. The keys built from it reach no tween, because the Add helpers
// return on a null part.
Vector2 RestPos(const Node* n) { return n ? TransformExt::LocalPos(n) : Vector2{}; }
float RestRot(const Node* n) { return n ? TransformExt::LocalRotation(n) : 0.f; }
}  // namespace

// A head resting at y 1.5 gets the keys 1.49, 1.51 and 1.5, with x unchanged. The last key is rest
// itself, so the next loop goes on from there without a jump.
ZovCharacterRun::Moves ZovCharacterRun::MoveCycle(Vector2 rest, float first, float second) {
    return {MoveData({rest.x, rest.y + first}, Linear(kKeyTimes[0])),
            MoveData({rest.x, rest.y + second}, Linear(kKeyTimes[1])), MoveData(rest, Linear(kKeyTimes[2]))};
}

ZovCharacterRun::Turns ZovCharacterRun::TurnCycle(float rest, float first, float second) {
    return {RotationData(rest + first, Linear(kKeyTimes[0])), RotationData(rest + second, Linear(kKeyTimes[1])),
            RotationData(rest, Linear(kKeyTimes[2]))};
}

// The keys are copied into the tween, so changing the member arrays later does not alter it. The
// tween loops endlessly, and in this class only StopRunning ends it.
void ZovCharacterRun::AddRunMove(std::string_view id, Node* part, const Moves& keys) {
    if (!part) return;
    m_tweenRun.emplace_back(std::make_shared<CTweenMove>(std::string(id), TargetType::Transform, part,
                                                         std::vector<MoveData>(keys.begin(), keys.end()), LoopData(-1)));
}

void ZovCharacterRun::AddRunTurn(std::string_view id, Node* part, const Turns& keys) {
    if (!part) return;
    m_tweenRun.emplace_back(std::make_shared<CTweenRotation>(
        std::string(id), TargetType::Transform, part, std::vector<RotationData>(keys.begin(), keys.end()), LoopData(-1)));
}

// One key and no loop: a single move to the rest position within 0.1.
void ZovCharacterRun::AddStopMove(std::string_view id, Node* part, Vector2 rest) {
    if (!part) return;
    m_tweenStop.emplace_back(std::make_shared<CTweenMove>(std::string(id), TargetType::Transform, part,
                                                          std::vector<MoveData>{MoveData(rest, Linear(m_stopSpeed))}));
}

void ZovCharacterRun::AddStopTurn(std::string_view id, Node* part, float rest) {
    if (!part) return;
    m_tweenStop.emplace_back(std::make_shared<CTweenRotation>(std::string(id), TargetType::Transform, part,
                                                              RotationData(rest, Linear(m_stopSpeed))));
}

ZovCharacterRun::ZovCharacterRun(ZovObject* owner, ZovCharacter* character) : m_owner(owner), m_character(character) {
    m_head = FindPosePart(owner, "Head", kPose);
    m_hairBack = FindPosePart(owner, "HairBack", kPose);
    m_hairFront = FindPosePart(owner, "Head/HairFront", kPose);
    m_body = FindPosePart(owner, "Body", kPose);
    // This is the whole arm group, so the hand under it swings along.
    m_leftHand = FindPosePart(owner, "ArmLeftGroup", kPose);
    m_rightHand = FindPosePart(owner, "ArmRightGroup", kPose);
    m_skirt = FindPosePart(owner, "Body/Skirt", kPose, true);
    m_leftLeg = FindPosePart(owner, "LegLeft", kPose);
    m_rightLeg = FindPosePart(owner, "LegRight", kPose);

    // The run keys and the stop targets are both built from these values, so a stop brings each
    // part back to the middle of its swing. They have to be read before a tween or pose has moved
    // the parts.
    const Vector2 headRest = RestPos(m_head.Get()), hairBackRest = RestPos(m_hairBack.Get());
    const Vector2 bodyRest = RestPos(m_body.Get()), leftLegRest = RestPos(m_leftLeg.Get());
    const Vector2 rightLegRest = RestPos(m_rightLeg.Get());
    const float hairBackRot = RestRot(m_hairBack.Get()), hairFrontRot = RestRot(m_hairFront.Get());
    const float leftArmRot = RestRot(m_leftHand.Get()), rightArmRot = RestRot(m_rightHand.Get());
    const float skirtRot = RestRot(m_skirt.Get());
    // The constant is the full swing: half of 1.5 gives 0.75 degrees to each side of rest.
    const float halfSwing = m_handRotationDurationDistance / 2;

    m_headMoveData = MoveCycle(headRest, -m_headMovementDistanceY, m_headMovementDistanceY);
    AddRunMove(m_tweenRunID, m_head.Get(), m_headMoveData);
    // The back hair is not a child of the head, so it needs the head's offsets itself to stay
    // level with it. The front hair lies under the head, moves with it and gets only a turn.
    m_hairBackMoveData = MoveCycle(hairBackRest, -m_headMovementDistanceY, m_headMovementDistanceY);
    AddRunMove(m_tweenRunID, m_hairBack.Get(), m_hairBackMoveData);
    m_hairBackRotationData = TurnCycle(hairBackRot, -m_hairBackRotationDistance, m_hairBackRotationDistance);
    AddRunTurn(m_tweenRunID, m_hairBack.Get(), m_hairBackRotationData);
    // Takes the skirt's 0.5 degrees with the signs swapped, so the front hair turns against the
    // back hair and the skirt.
    m_hairFrontRotationData = TurnCycle(hairFrontRot, m_skirtRotationDistance, -m_skirtRotationDistance);
    AddRunTurn(m_tweenRunID, m_hairFront.Get(), m_hairFrontRotationData);
    m_bodyMoveData = MoveCycle(bodyRest, -m_bodyMovementDistanceY, m_bodyMovementDistanceY);
    AddRunMove(m_tweenRunID, m_body.Get(), m_bodyMoveData);
    m_leftHandRotationDataWithoutHold = TurnCycle(leftArmRot, -halfSwing, halfSwing);
    AddRunTurn(m_tweenHandLeftWithoutHold, m_leftHand.Get(), m_leftHandRotationDataWithoutHold);
    m_rightHandRotationDataWithoutHold = TurnCycle(rightArmRot, -halfSwing, halfSwing);
    AddRunTurn(m_tweenHandRightWithoutHold, m_rightHand.Get(), m_rightHandRotationDataWithoutHold);
    if (m_skirt) {
        m_skirtRotationData = TurnCycle(skirtRot, -m_skirtRotationDistance, m_skirtRotationDistance);
        AddRunTurn(m_tweenRunID, m_skirt.Get(), m_skirtRotationData);
        AddStopTurn(m_tweenStopRunID, m_skirt.Get(), skirtRot);
    }
    m_leftLegMoveData = MoveCycle(leftLegRest, -m_legMovementDistanceY, m_legMovementDistanceY);
    AddRunMove(m_tweenRunID, m_leftLeg.Get(), m_leftLegMoveData);
    // The signs are swapped against the left leg: one leg is 0.03 down while the other is 0.03 up.
    m_rightLegMoveData = MoveCycle(rightLegRest, m_legMovementDistanceY, -m_legMovementDistanceY);
    AddRunMove(m_tweenRunID, m_rightLeg.Get(), m_rightLegMoveData);
    if (owner) owner->Tweener().Add(m_tweenRun);

    AddStopMove(m_tweenStopRunID, m_head.Get(), headRest);
    AddStopMove(m_tweenStopRunID, m_hairBack.Get(), hairBackRest);
    AddStopTurn(m_tweenStopRunID, m_hairBack.Get(), hairBackRot);
    AddStopTurn(m_tweenStopRunID, m_hairFront.Get(), hairFrontRot);
    AddStopMove(m_tweenStopRunID, m_body.Get(), bodyRest);
    AddStopTurn(m_tweenStopHandLeftWithoutHold, m_leftHand.Get(), leftArmRot);
    AddStopTurn(m_tweenStopHandRightWithoutHold, m_rightHand.Get(), rightArmRot);
    AddStopMove(m_tweenStopRunID, m_leftLeg.Get(), leftLegRest);
    AddStopMove(m_tweenStopRunID, m_rightLeg.Get(), rightLegRest);
    if (owner) owner->Tweener().Add(m_tweenStop);
}

// Covers both arms and both legs whatever the hold flags say. An item picked up or put down during
// the run therefore cannot leave an arm locked after the stop.
void ZovCharacterRun::SetSwayLocked(bool locked) {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    for (const auto& part : {m_leftHand, m_rightHand, m_leftLeg, m_rightLeg})
        if (part) owner->Motion().SetPartLocked(part.Get(), locked);
}

void ZovCharacterRun::RunAnim() {
    ToggleDisableCollider(true, m_character.Get());
    SetSwayLocked(true);
    // Without a character or controller both arms count as empty and swing.
    const ZovCharacterGameController* c = m_character ? m_character->CharacterController() : nullptr;
    StartRunning(c && c->IsLeftHold, c && c->IsRightHold);
}

void ZovCharacterRun::StandPose() {
    const ZovCharacterGameController* c = m_character ? m_character->CharacterController() : nullptr;
    StopRunning(c && c->IsLeftHold, c && c->IsRightHold);
}

void ZovCharacterRun::StartRunning(bool isLeftHold, bool isRightHold) {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    // The body tweens play in any case; a holding arm is left out by not naming its id.
    std::vector<std::string> ids{std::string(m_tweenRunID)};
    if (!isLeftHold) ids.emplace_back(m_tweenHandLeftWithoutHold);
    if (!isRightHold) ids.emplace_back(m_tweenHandRightWithoutHold);
    owner->Tweener().PlayExistingTween(std::span<const std::string>(ids));
}

void ZovCharacterRun::StopRunning(bool isLeftHold, bool isRightHold) {
    ZovObject* owner = m_owner.Get();
    if (!owner) return;
    // The endless run tweens have to end before the stop tweens begin, or both would drive the
    // same parts.
    owner->Tweener().Stop();
    std::vector<std::string> ids{std::string(m_tweenStopRunID)};
    if (!isLeftHold) ids.emplace_back(m_tweenStopHandLeftWithoutHold);
    if (!isRightHold) ids.emplace_back(m_tweenStopHandRightWithoutHold);
    // Reached through the character, which owns this object, so a callback outliving it is harmless.
    platform::Ref<ZovCharacter> character = m_character;
    auto done = [character] {
        ZovCharacterGameController* c = character ? character->CharacterController() : nullptr;
        if (!c) return;
        // The places and the sway come back only now, so that ordinary motion does not take over a
        // part that is still easing to rest.
        c->RunController().ToggleDisableCollider(false, character.Get());
        c->RunController().SetSwayLocked(false);
    };
    // With nothing to ease back (a template without the parts) the places open at once.
    if (!owner->Tweener().PlayExistingTween(std::span<const std::string>(ids), done)) done();
}

void ZovCharacterRun::ToggleDisableCollider(bool disable, IUnmoveColliderDisabler* disabler) {
    // The flag is inverted on the way: to disable the places, ToggleCharacterDisabler is called
    // with false.
    if (ZovCharacter* character = m_character.Get()) character->ToggleCharacterDisabler(!disable, disabler);
}

/*
 * Builds the hop and the swing as two tweens under one play id, so they start together and are
 * kept in step only by their waits. The stop id likewise covers both a move home and a rotation
 * back.
 */
#include "tween/auto/c_auto_tween_phone_ring.h"

#include <memory>
#include <vector>

#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_move.h"

using platform::Vector2;

CAutoTweenPhoneRing::CAutoTweenPhoneRing(float jump, float jumpSpeed, float rotation, float rotationSpeed,
                                         int totalRotation, float delay, platform::Node* targetObject,
                                         const LoopData& loopData)
    : CAutoTweenBase("phonering") {
    InitBase(targetObject);
    const Vector2 home = m_initialPos;
    const float j = jumpSpeed;
    const float w = rotationSpeed;
    const int n = totalRotation;
    std::vector<MoveData> hop{
        MoveData(Vector2(home.x, home.y + jump), j, TweenType::To, Easing::InQuad, delay),
        MoveData(home, j, TweenType::To, Easing::InQuad, ReturnWait(w, n)),
    };
    TweenPlay().push_back(
        std::make_shared<CTweenMove>(TweenPlayID(), TargetType::Transform, targetObject, std::move(hop), loopData));
    TweenStop().push_back(std::make_shared<CTweenMove>(
        TweenStopID(), TargetType::Transform, targetObject,
        std::vector<MoveData>{MoveData(home, j * 0.5f, TweenType::To, Easing::InQuad, 0.0f)}, LoopData()));
    // The lead puts the first swing peak at the top of the hop: with j = 0.3, w = 0.2 and delay =
    // 1 the swing starts at 1.2 and both peak at 1.3.
    AddSwing(targetObject, rotation, w, n, j - w * 0.5f + delay, loopData);
}

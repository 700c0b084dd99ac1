#pragma once
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/core/bounds.h"
#include "play/physics/stick/zov_stickable_core.h"
#include "tween/easing/interpolation_float.h"
#include "tween/easing/interpolation_vec2.h"

// Sticking with its animation: the object moves to its target (eased in), while its "Parts"
// node turns and its root scales into the rule's pose; the stick ends when all three are done.
// The animations advance in the late frame.
class ZovStickable : public ZovStickableCore {
    QLLBY_COMPONENT(ZovStickable)

public:
    static constexpr float TwStickRotationInterval = 0.22f;
    static constexpr float TwStickScaleInterval = 0.22f;
    static constexpr float kDefaultMoveDuration = 0.22f;

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float dt) override;
    using ZovStickableCore::DoStick;
    void DoStick(StickMode stickMode, ZovObject* parent, ZovPlaceColliderPart* parentArea, ZovObject* child,
                 ZovMoveColliderPart* childArea, float duration, platform::Vector2 offsetMovement, float rotation,
                 platform::Vector2 scaleTo, const StickableSenderEv& senderEv, platform::Node* moveTrans,
                 const std::string& placeTrans, bool lockPosAndRotationWhenSticking) override;
    void OnStickDone(ZovPlaceColliderPart* parentArea, ZovMoveColliderPart* childArea,
                     const StickableSenderEv& evToSend) override;

    // The shift that brings `child` inside `place`, per axis; a place smaller than the child on
    // an axis centres it there.
    static platform::Vector2 GetForceInMove(const platform::Bounds& child, const platform::Bounds& place);

    bool IsLockPosAndRot() const { return m_isLockPosAndRot; }
    int TotalTweenDone() const { return m_totalTweenDone; }

protected:
    bool FinalPosIsInPlaceParts() const override { return m_isLockPosAndRot; }

private:
    using Done = std::function<void()>;

    platform::Vector2 GetOffsetBasedOnStickMode(StickMode stickMode, ZovObject* child, ZovMoveColliderPart* childArea,
                                                ZovPlaceColliderPart* parentArea, platform::Node* moveTrans,
                                                const std::string& placeTransName) const;
    platform::Vector2 GetRotationMovementOffset(StickMode stickMode, platform::Node* transToStickedTo);
    // Under the place part's node, in front of the objects standing lower than bottomY.
    void IntoPlace(ZovObject* child, ZovObject* parent, platform::Node* placeNode, float bottomY);
    platform::Vector2 ConvertPos(platform::Vector2 worldPos) const;
    void Move(platform::Vector2 pos);
    void OnStickMove(ZovPlaceColliderPart* placeColliderPart, platform::Vector2 posStart, platform::Vector2 posTarget,
                     float duration, platform::Vector2 moveOffset, Done onDone);
    void OnStickRotation(float rotationStart, float rotationTarget, float duration, Done onDone);
    void OnStickScaleTo(platform::Vector2 scaleStart, platform::Vector2 scaleTarget, float duration, Done onDone);

    bool m_isLockPosAndRot = false;
    std::unordered_map<platform::Ref<platform::Node>, platform::Vector2> m_stickedTransformNormalizedPos;
    std::unique_ptr<InterpolationVec2> m_tweenMove;
    std::unique_ptr<InterpolationVec2> m_tweenScale;
    std::unique_ptr<InterpolationFloat> m_tweenRotation;
    int32_t m_totalTweenDone = 0;
    // Tells a stale completion (of a stick replaced by a newer one) from the running stick's.
    int m_stickSerial = 0;
};

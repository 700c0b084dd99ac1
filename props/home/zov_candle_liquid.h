/*
 * Declares the bottle's tween names, angle and timing, its dye colour and its pouring flag. The
 * contact callbacks feed the private Dye, which calls SetPour, and IsPouring reports the state
 * last set there. Submitting the bottle to a place does nothing.
 */
#pragma once
#include "platform/core/color.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

// A dye bottle: held over a candle it tips and blends the candle's wax towards its colour.
class ZovCandleLiquid : public ZovComponentActive, public IMoveColliderTrigger, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovCandleLiquid)

public:
    // Both names are keys: InitComponent registers the tweens under them, and SetPour stops and
    // plays them by the same keys.
    static constexpr const char* kPourTween = "tw_pour_rotation";
    static constexpr const char* kEndPourTween = "tw_end_pour_rotation";
    static constexpr const char* kPlacePrefix = "CandleLiquidPlace";
    // A target angle, not an offset: it is given to the tween in the same position as the resting
    // angle is for the return.
    static constexpr float kPourAngle = 40;
    static constexpr float kTurnTime = 0.2f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;

    bool SetPour(bool isPouring);
    bool IsPouring() const { return m_isPouring; }

    // The colour the wax blends towards; its alpha is not used by the candle.
    platform::Color m_color = platform::Color::white();

private:
    void Dye(const ColliderTriggerData& colliderData, bool isPouring);

    platform::Ref<platform::Node> m_part;
    float m_defaultRotation = 0;
    bool m_isPouring = false;
};

/*
 * Declares a component that reacts to being dragged over and leaving a place by turning pouring on
 * or off. The pour tween's name and timings are constants here, while the return motion and
 * resting angle are private state shared by SetPour and UpdateComponent.
 */
#pragma once
#include <memory>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "tween/easing/interpolation_float.h"

class SfxManager;

// A detergent bottle that tips and pours while it is held over a washing machine's drawer.
class ZovDetergent : public ZovComponentActive, public IMoveColliderTrigger, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovDetergent)

public:
    static constexpr const char* kPourTween = "tw_pour_rotation";
    static constexpr const char* kPlacePrefix = "DetergentPlace";
    static constexpr float kPourAngle = 40;
    static constexpr float kPourTime = 0.2f;
    // Half of kPourTime, so the bottle rights itself faster than it tips.
    static constexpr float kReturnTime = 0.1f;

    // Constructor and destructor are defined in the source file, which includes the full
    // SfxManager; here it is only forward-declared.
    ZovDetergent();
    ~ZovDetergent() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;

    // Returns the state it has just set, not the previous one.
    bool SetPour(bool isPouring);
    bool IsPouring() const { return m_isPouring; }

    platform::Ref<platform::ParticleSystem> m_particle;

private:
    platform::Ref<platform::Node> m_part;
    float m_defaultRotation = 0;
    // Null except while the bottle turns back; a new SetPour call discards it.
    std::unique_ptr<InterpolationFloat> m_endPourTweenRotation;
    bool m_isPouring = false;
    platform::Ref<SfxManager> m_sfxManager;
};

/*
 * Declares a movable tool that acts during dragging, without needing to be dropped. Its particle
 * system and colour are described fields, and the sound manager is looked up at initialisation.
 */
#pragma once
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

namespace platform {
class ParticleSystem;
}
class SfxManager;

// Dragged over a pest, it sprays and knocks the pest over.
class ZovPestSpray : public ZovComponentActive, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovPestSpray)

public:
    static constexpr const char* kSpraySfx = "spray";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    // Dropping the spray on a place or leaving one has no effect.
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;

    platform::Ref<platform::ParticleSystem> m_particle;
    // Applied to the particles once, in InitComponent; a later change here doesn't reach them.
    platform::Color m_color{1, 1, 1, 1};

private:
    platform::Ref<SfxManager> m_sfxManager;
};

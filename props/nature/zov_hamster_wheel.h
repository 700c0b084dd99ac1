/*
 * Declares a wheel component whose surface callbacks record whether an animal is present and whose
 * frame update turns that into speed and rotation. The nodes and rates are public settings, while
 * the current speed and the flag are changed only inside the class.
 */
#pragma once
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"

// A wheel that spins up while an animal is inside it and coasts to rest once it leaves.
class ZovHamsterWheel : public ZovComponentActive,
                        public IUpdateableComponent,
                        public ISurfaceColliderTrigger,
                        public ISurfaceColliderRemoved,
                        public IObjFallIntoSurfaceChecker {
    QLLBY_COMPONENT(ZovHamsterWheel)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removed) override;
    // OnObjectLanded sets the flag without looking at what landed, so it relies on this check to
    // keep other objects out.
    bool IsValidFallingObj(ZovObject* fallingObj) override;

    bool HasHamster() const { return m_hasHamster; }
    float CurrentRps() const { return m_currentRps; }

    platform::Ref<platform::Node> m_spinningPart;
    platform::Ref<platform::Node> m_rollingSurface;
    // Signed: a negative value spins the wheel the other way, and 0 leaves it at rest.
    float m_maxRPS = 5;
    // Change of speed per second, used both for speeding up and slowing down. With the defaults
    // the wheel needs 5 seconds to reach full speed and 5 to stop.
    float m_rpsIncrement = 1;

private:
    void Play(const char* tween);

    float m_currentRps = 0;
    bool m_hasHamster = false;
};

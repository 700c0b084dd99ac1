/*
 * Declares the seed bag, which listens to place colliders while it is dragged and to the end of
 * the drag. The collider callbacks decide which soil is current, the per-frame update drives the
 * tilt, and a single routine handle drives the content. Pouring is linked to the tilt through
 * m_pourCtr alone.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "props/nature/particle_trigger_set.h"
#include "props/nature/plantable_place.h"

namespace platform {
class Collider2D;
class Node;
class ParticleSystem;
}  // namespace platform
class SfxManager;
class ZovSoil;

// A seed bag: carried over soils it accepts, it tilts towards the first and pours its seed in.
class ZovSeed : public ZovComponentActive, public IUpdateableComponent, public IMoveColliderTrigger, public IEndDragListener {
    QLLBY_COMPONENT(ZovSeed)

public:
    static constexpr float kTiltTime = 0.3f;
    static constexpr float kShakeDistance = 0.2f;
    // Seconds for one direction of the shake, and also the longest time Return needs.
    static constexpr float kShakeTime = 0.1f;
    static constexpr const char* kSeedSfx = "seed_fall";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnEndDrag() override;

    // Called when a soil becomes current, including when the queue moves on. An override takes
    // over the whole pour, including the SetPlantSeed call made by the base routine.
    virtual void SeedingAnimation(ZovSoil* soil);
    virtual void StopSeedingAnimation();

    // Checks the kind of place alone; whether the soil already holds a plant is asked separately
    // through CanBePlanted.
    bool Accepts(const ZovSoil& soil) const;
    float PourCtr() const { return m_pourCtr; }
    ZovSoil* CurrentSoil() const { return m_currentSoil.Get(); }
    std::vector<ZovSoil*> SoilQueue() const;
    const ParticleTriggerSet& Triggers() const { return m_triggers; }

    platform::Ref<platform::Node> m_content;
    platform::Ref<platform::ParticleSystem> m_seedParticle;
    std::string m_seedType;
    PlantablePlace m_canPlantOn = PlantablePlace::Any;

protected:
    // Holds either the pour or the return, never both, since each start stops the one before.
    platform::RoutineHandle m_routine;
    platform::Ref<SfxManager> m_sfxManager;

private:
    void SetCurrent(ZovSoil* soil);
    void SetContentY(float factor);
    platform::Routine Pour(platform::Ref<ZovSoil> soil);
    platform::Routine Return(float factor);

    platform::Ref<platform::Node> m_parts;
    // Tilt progress from 0 to 1. It scales the angle in UpdateComponent and releases Pour at 1.
    float m_pourCtr = 0;
    platform::Ref<ZovSoil> m_currentSoil;
    platform::Ref<platform::Collider2D> m_currentCollide;
    // Soils under the bag in order of arrival. The current soil stays in the queue until it is
    // left, so the front is the next candidate once it has been erased.
    std::vector<platform::Ref<ZovSoil>> m_soilQueue;
    ParticleTriggerSet m_triggers;
};

/*
 * Declares the draggable can and the hooks its variants build on. Drag and collider callbacks come
 * in from the engine, and coroutines, not the empty update methods, advance the motion frame by
 * frame. A subclass can replace Pouring for what a pour does and FixAngle for how far it tilts,
 * while TiltStep, RestartPour and PlayStream give it the shared building blocks.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "props/nature/particle_trigger_set.h"

namespace platform {
class Node;
class ParticleSystem;
}  // namespace platform
class SfxManager;
class ZovSoil;

// Carried over soils it tilts and pours on the last one it entered; the soil decides whether
// anything grows.
class ZovWateringCan : public ZovComponentActive,
                       public IUpdateableComponent,
                       public IMoveColliderTrigger,
                       public IStartDragListener,
                       public IEndDragListener {
    QLLBY_COMPONENT(ZovWateringCan)

public:
    // Seconds for either factor to run its full way between 0 and 1.
    static constexpr float kTiltTime = 0.3f;
    // Tilt in degrees while carried without pouring; the pour angle is blended in on top of it.
    static constexpr float kCarryAngle = 20;
    static constexpr float kPourAngle = 45;
    static constexpr const char* kPourSfx = "watering_can";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnDragged(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnStartDrag() override;
    void OnEndDrag() override;

    // Called for each soil dragged over, and again for a remaining soil when another is left, so
    // an override must cope with repeated calls.
    virtual void Pouring(ZovSoil* soil);
    void StopPouring();
    // Called after each change of a factor by the tilt routines. An override passes its own final
    // angle to ApplyAngle.
    virtual void FixAngle();

    float DragCtr() const { return m_dragCtr; }
    float PourCtr() const { return m_pourCtr; }
    std::vector<ZovSoil*> InteractedSoils() const;
    const ParticleTriggerSet& Triggers() const { return m_triggers; }

    platform::Ref<platform::ParticleSystem> m_pouringEffect;

protected:
    // The parts' angle between the carry tilt and pourAngle, by the two factors.
    void ApplyAngle(float pourAngle);
    void PlayStream();
    // Stops the running pour or return before starting the given routine, so two never move the
    // tilt at once.
    void RestartPour(platform::Routine routine);
    // Tilts towards the pour angle; true once fully tilted (a step each frame).
    bool TiltStep(float dt);

    platform::Ref<SfxManager> m_sfxManager;

private:
    platform::Routine PourOn(platform::Ref<ZovSoil> soil);
    platform::Routine ReturnTilt();
    platform::Routine Carry();

    platform::Ref<platform::Node> m_parts;
    // Soils currently under the can, oldest entry first.
    std::vector<platform::Ref<ZovSoil>> m_interactedSoil;
    ParticleTriggerSet m_triggers;
    // Share of the carry tilt and, below it, of the pour tilt; both go back to 0 when the drag
    // ends.
    float m_dragCtr = 0;
    float m_pourCtr = 0;
    // Used for pouring and for tilting back alike; the carry routine has its own handle because it
    // runs alongside.
    platform::RoutineHandle m_pourRoutine;
    platform::RoutineHandle m_carryRoutine;
};

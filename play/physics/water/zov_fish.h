/*
 * Declares a component that reacts to three outside calls: a place's submit, which gives it a
 * water area, the internal stick event, which enables it, and the start of a drag, which undoes
 * both. Movement, bobbing and targeting are separate virtual steps run each frame, and the empty
 * hooks let subclasses add behaviour after a drag or a stick. The area and target may be absent,
 * and the steps check for that.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class SfxManager;
class ZovUnmoveColliderPart;
class ZovWaterAreaController;

// A fish put into a deep-water place swims left and right, bobs and blows bubbles in the water's
// tint; lifted out it keeps still.
class ZovFish : public ZovComponentActive,
                public IUpdateableComponent,
                public IStartDragListener,
                public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovFish)

public:
    struct Range {
        float min = 0;
        float max = 0;
        float GetRandom() const;
        void Describe(platform::Fields& f);
    };

    // Matched with internal scope; only this event sets the enabled flag again after a drag.
    static constexpr const char* kStickedEvent = "ev_sticked_ColPart_DeepWaterPlaceColliderPart";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float dt) override;

    void OnStartDrag() override;
    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    virtual void OnColDeepWater(ZovUnmoveColliderPart* part);
    virtual void AfterDragCheck() {}
    virtual void AfterStickToWater() {}
    virtual void MoveUpdate(float dt);
    virtual void PulseUpdate(float dt);
    virtual void TargetingUpdate(float dt);

    platform::BoxCollider2D* DeepWaterArea() const { return m_deepWaterArea.Get(); }
    // Also repoints the bubbles' trigger collider; null means out of the water.
    void SetDeepWaterArea(platform::BoxCollider2D* area);
    const std::optional<platform::Vector2>& Target() const { return m_target; }
    bool Enabled() const { return m_enabled; }
    float Phase() const { return m_rad; }

    platform::Ref<platform::Node> m_bodyPart;
    bool m_allowHorizontal = true;
    float m_movementSpeed = 0.2f;
    // Wait before the next target, drawn anew on each arrival.
    Range m_reselectDelay{0, 1.8f};
    float m_maxPulseRange = 0.3f;
    float m_pulsePeriode = 1.5f;
    std::vector<platform::Ref<platform::ParticleSystem>> m_bubbles;
    platform::Ref<platform::Node> m_mouthPosition;
    platform::Ref<platform::Node> m_realMouth;
    bool m_reverse = false;

protected:
    ZovWaterAreaController* WaterArea() const;
    void SetupBubbleCollider();
    void StopBubbles();

    // True from the start, so a fish placed in water by the scene swims without a stick event.
    bool m_enabled = true;
    platform::Ref<platform::BoxCollider2D> m_collisionArea;
    platform::Ref<platform::BoxCollider2D> m_deepWaterArea;
    platform::Ref<platform::Node> m_fishContainer;
    // Time left before a target may be picked.
    float m_ctr = 0;
    // Bob phase in radians; zero is the body's level position.
    float m_rad = 0;
    BaseReceiverEv m_stickedToDeepWaterArea;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovGameController> m_gameController;
    // Local to the parent; empty while waiting. MoveUpdate follows only its x.
    std::optional<platform::Vector2> m_target;
};

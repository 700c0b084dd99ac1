/*
 * Declares a crossing light that is tapped to start walking and counts down through
 * UpdateComponent. SetWalk and StopWalk are public, so other code can switch the light without a
 * tap. The signal nodes, stop box and vehicles are described fields, while the sound manager is
 * looked up in InitComponent.
 */
#pragma once
#include <optional>
#include <vector>

#include "framework/values/timer.h"
#include "platform/core/node.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/general/i_traffic_light_vehicle.h"

class SfxManager;

// A crossing light: a tap lets people walk for a while, and the listed vehicles wait at the stop
// box until walking ends.
class ZovPedestrianTrafficLight : public ZovComponentActive, public IUserInputTap, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovPedestrianTrafficLight)

public:
    // Measured in the same unit as the dt given to UpdateComponent.
    static constexpr float kWalkTime = 7;
    static constexpr const char* kLoopSfx = "pedestrian_loop";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }

    void SetWalk();
    void StopWalk();
    bool IsWalking() const { return m_isWalk; }

    platform::Ref<platform::Node> m_walk;
    platform::Ref<platform::Node> m_stop;
    // Vehicles receive the whole light through SetStopArea and can read the box from here.
    platform::Ref<platform::BoxCollider2D> m_carStop;
    std::vector<platform::Ref<ITrafficLightVehicle>> m_vehicles;
    // Set by SetWalk and cleared by StopWalk.
    bool m_isWalk = false;

private:
    platform::Ref<SfxManager> m_sfxManager;
    // Empty until SetWalk fills it and again once it has run out; UpdateComponent does nothing
    // then.
    std::optional<Timer> m_timer;
};

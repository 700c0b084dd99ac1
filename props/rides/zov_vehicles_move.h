#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/values/timer.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "props/general/i_traffic_light_vehicle.h"
#include "props/general/zov_pedestrian_traffic_light.h"

class SfxManager;
class ZovCharacter;

// A street vehicle driving straight between two borders, turning its wheels and facing its way.
// A pedestrian light it obeys holds it at the light's stop box while people walk and lets it
// drive on when walking ends. Acceleration counts frames (one unit per frame at 60 frames per
// second), not seconds. The hold window in front of the stop box is 0.5 units deep. What happens
// at the borders is the subclasses' business.
class ZovVehiclesMove : public ZovComponentActive, public ITrafficLightVehicle, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovVehiclesMove)

public:
    static constexpr float kInitialSpeed = 10;
    static constexpr float kAccel = 1;
    static constexpr float kLightWindow = 0.5f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void SetStopArea(ZovPedestrianTrafficLight* trafficLight) override { m_pedestrianTrafficLight = trafficLight; }
    // Also called once by the light as it starts up, where it only clears a hold.
    void OnWalkOff() override { m_isTrafficLightStop = false; }

    // Starts driving with the sound its name calls for.
    virtual void StartMove();
    // Parked at once: speed back to the start, its own sounds cut.
    void Stop();
    // Parked, unless a light holds it.
    void StopMove();
    // Its own looping sounds cut at once.
    void StopTaggedSounds();
    bool Moving() const { return m_isMoving; }
    void OnCharEnter(ZovCharacter* character);
    void OnCharExit() { m_characterRiding = nullptr; }

    float Speed() const { return m_speed; }
    bool IsTrafficLightStop() const { return m_isTrafficLightStop; }
    ZovCharacter* Rider() const { return m_characterRiding.Get(); }
    bool IsWaitingToReShow() const { return m_reShowTimer.has_value(); }

    float m_maxSpeed = 25;
    float m_reShowDelay = 0;
    float m_rightBorder = 0;
    float m_leftBorder = 0;
    std::vector<platform::Ref<platform::Node>> m_wheel;
    platform::Vector2 m_defaultPos{0, 0};
    bool m_isInitXUseDefaultPos = false;
    bool m_moveRight = true;

    platform::Ref<ZovPedestrianTrafficLight> m_pedestrianTrafficLight;
    bool m_isTrafficLightStop = false;

protected:
    // The start sound by name, looping ones tagged with the vehicle's name.
    void PlayStartSound();
    // Holds the vehicle when its front is just before that light's stop box.
    void TestTrafficLight(ZovPedestrianTrafficLight* light);
    // What the vehicle does when it comes back after leaving at a border.
    virtual void ReShow() {}
    // ReShow after m_reShowDelay, or at once when that is not positive.
    void StartReShowTimer();
    // Advances the reappear wait; ReShow in the frame it runs out.
    void UpdateReShowTimer(float dt);
    void SetLocalX(float x);
    void SetWorldX(float x);
    std::string Tag() const;
    platform::Node* Trans() const { return m_trans.Get(); }
    SfxManager* Sfx() const { return m_sfxManager.Get(); }

    bool m_isMoving = false;
    float m_speed = kInitialSpeed;
    float m_initX = 0;
    float m_halfWidth = 0;
    std::optional<Timer> m_reShowTimer;

private:
    platform::Ref<platform::Node> m_trans;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovCharacter> m_characterRiding;
};

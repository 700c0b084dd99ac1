/*
 * Adds a leap to the fish by overriding its movement, pulse and targeting updates. A non-empty
 * route list takes movement away from the base class, and m_isAttract further tells the airborne
 * and diving part from the run-up. The leap's numbers are set at launch and used until levelling
 * ends.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/physics/water/zov_fish.h"
#include "props/nature/attract_attribute.h"

class ZovPoolShow;

// A fish that also leaps in its pool's show: it races to a route's launch point, arcs through the
// air with splashes and waves, dives and levels out before it is ready again.
class ZovDolphin : public ZovFish {
    QLLBY_COMPONENT(ZovDolphin)

public:
    // Multiplies the fish's normal speed on the way to the launch point.
    static constexpr float kRunUpFactor = 10;
    static constexpr float kGravity = 9.8f;
    // Multiple of gravity that pushes the dolphin back up during the dive, 49 units per second
    // squared.
    static constexpr float kDiveBraking = 5;
    // Seconds; also the shortest gap between two waves, as a living wave blocks a new one.
    static constexpr float kWaveLife = 0.8f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    void OnColDeepWater(ZovUnmoveColliderPart* part) override;
    void AfterDragCheck() override;
    void AfterStickToWater() override;
    void MoveUpdate(float dt) override;
    void PulseUpdate(float dt) override;
    void TargetingUpdate(float dt) override;

    void DoAttract();
    bool CanAttract() const;
    void AttractionUpdate(float dt);
    void PlaySplash();
    void FixingAngle();

    ZovPoolShow* PoolShow() const { return m_poolShow.Get(); }
    bool IsAttract() const { return m_isAttract; }
    size_t PendingRoutes() const { return m_currentAttraction.size(); }
    float Cooldown() const { return m_attractionCooldown; }
    float LaunchY() const { return m_launchYPos; }
    platform::Node* CurrentWave() const { return m_currentWave.Get(); }
    // Tells whether the routine is under way; the private overload that takes an angle is the
    // routine itself.
    bool Levelling() const { return static_cast<bool>(m_afterAttractFixing); }

    Range m_reselectAttraction{0.5f, 1.2f};

private:
    void JoinShowOf(ZovUnmoveColliderPart* part);
    void SetBodyAngle(float degrees);
    platform::Routine Levelling(float startAngle);

    platform::Ref<ZovPoolShow> m_poolShow;
    // The front entry is the route being performed and is removed when its levelling ends.
    std::vector<AttractAttribute> m_currentAttraction;
    bool m_isAttract = false;
    float m_attractionCooldown = 0;
    // Share of the flight completed, 0 to 1; at 1 the dive begins.
    float m_attractionProgress = 0;
    float m_attractionTime = 0;
    // Positive while rising, negative while falling.
    float m_verticalSpeed = 0;
    // Local height at take-off, used as the water level for splashes, the dive's end and saving.
    float m_launchYPos = 0;
    float m_waveCtr = 0;
    platform::Ref<platform::Node> m_currentWave;
    platform::RoutineHandle m_afterAttractFixing;
};

#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "play/engine/components/i_updateable_component.h"
#include "props/rides/zov_haunted_house_spawner.h"

// Bats that flutter out of their roost when the wagon comes near: each flies to the roost's
// opening, into the open air above and away, and is back, hidden, in the roost.
class ZovBatSpawner : public ZovHauntedHouseSpawner, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovBatSpawner)

public:
    static constexpr float kLaunchInterval = 0.08f;
    static constexpr float kToOpeningTime = 0.2f;
    static constexpr float kRise = 7.5f;
    static constexpr float kSpread = 10;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void TriggerSpawner() override;
    void UntriggerSpawner() override {}

    int FlyingCount() const { return static_cast<int>(m_flights.size()); }

    platform::Ref<platform::Node> m_batContent;
    platform::Ref<platform::Node> m_batFlyParent;
    platform::Vector2 m_batChangeLayerPos;
    int m_minBatSpawn = 3;

private:
    struct Flight {
        platform::Ref<platform::Node> bat;
        float wait = 0;
        float time = 0;
        int leg = 0;  // 0 to the opening, 1 into the air
        platform::Vector3 from;
        platform::Vector3 to;
        float duration = 0;
    };
    void Launch(platform::Node* bat, float delay);
    // False once the bat is home again.
    bool Fly(Flight& flight, float dt);

    std::vector<platform::Ref<platform::Node>> m_bats;
    std::vector<Flight> m_flights;
};

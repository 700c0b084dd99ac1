#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/system_random.h"
#include "play/engine/components/zov_component_active.h"

class ZovAdvanceSoil;
class ZovPest;
class ZovPlaceColliderPart;
class ZovPlant;

// One pest a plant may attract: its template (below "Templates/Objects/") and the place on the
// plant where it appears.
struct PestToSpawn {
    std::string m_object;
    platform::Ref<ZovPlaceColliderPart> m_place;
    void Describe(platform::Fields& f);
};

// On a plant: brings one pest at a time, 5 to 15 s after the last one was chased off, while the
// plant grows in a diggable soil.
class ZovPestSpawner : public ZovComponentActive {
    QLLBY_COMPONENT(ZovPestSpawner)

public:
    static constexpr float m_minSpawnDelay = 5;
    static constexpr float m_maxSpawnDelay = 15;

    ZovPestSpawner();

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;

    void Simulate(float dt);
    void Dismiss();
    void InitSpawnCtr();

    float SpawnCtr() const { return m_spawnCtr; }
    ZovPest* Pest() const { return m_pest.Get(); }
    bool Spawning() const { return m_spawning; }

    std::vector<PestToSpawn> m_pestToSpawn;
    platform::Ref<ZovAdvanceSoil> CurrentSoil;

private:
    platform::Routine SpawnPest();
    void Adopt(ZovObject* made);

    platform::Ref<ZovPlant> m_plant;
    platform::Ref<ZovPest> m_pest;
    float m_spawnCtr = 0;
    bool m_spawning = false;
    platform::SystemRandom m_rand;
};

#pragma once
#include <string>

#include "props/rides/zov_haunted_house_spawner.h"

// A pole that springs up with a sound and wobbles until the wagon has passed.
class ZovPoleSpawner : public ZovHauntedHouseSpawner {
    QLLBY_COMPONENT(ZovPoleSpawner)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void TriggerSpawner() override;
    void UntriggerSpawner() override;

    std::string m_sfxID;

private:
    bool m_spawned = false;
};

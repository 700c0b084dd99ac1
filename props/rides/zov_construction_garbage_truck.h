#pragma once
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "props/general/i_rubbish.h"
#include "props/rides/zov_construction_vehicle.h"

class ZovPlaceColliderPart;

// The building site's garbage truck: it drives in and straight out again, and on its way out
// sweeps onto its loading bed the rubbish lying near it, which it throws away once it is back.
class ZovConstructionGarbageTruck : public ZovConstructionVehicle {
    QLLBY_COMPONENT(ZovConstructionGarbageTruck)

public:
    static constexpr float kSweepDistance = 10.0f;
    static constexpr const char* kStuckEvent = "ev_sticked_garbage_truck";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnStartTask() override;
    void UpdateComponent(float dt) override;

    const std::vector<platform::Ref<IRubbish>>& RubbishOnTruck() const { return m_rubbishOnTruck; }
    bool IsScanning() const { return m_startScan; }

    platform::Ref<platform::Node> m_gameplayGroup;
    platform::Ref<ZovPlaceColliderPart> m_rubbishPlaceColliderPart;
    SfxData m_truckSfx{"truck"};

private:
    void DriveOut();
    void Finish();
    void Sweep();
    // Rubbish that must stay where it is this frame.
    bool Skipped(IRubbish* rubbish) const;
    void TakeOnBoard(IRubbish* rubbish);
    std::vector<platform::Ref<IRubbish>> ActiveRubbishBelow(platform::Node* node) const;

    std::vector<platform::Ref<IRubbish>> m_allRubishOnScene;
    std::vector<platform::Ref<IRubbish>> m_rubbishOnTruck;
    bool m_startScan = false;
};

#pragma once
#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/rides/zov_construction_vehicle.h"

class ZovTapArea;

// The building site's car: it drives in through the barrier and waits until the child taps it or
// drops a rider onto it, then drives out.
class ZovConstructionCar : public ZovConstructionVehicle, public IUserInputTap {
    QLLBY_COMPONENT(ZovConstructionCar)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartTask() override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    bool CanTap() const { return m_canTap; }

    platform::Ref<ZovTapArea> m_tapArea;
    SfxData m_carSfx{"car"};

protected:
    void OnRiderDropped() override;

private:
    void DriveOut();
    void Finish();
    void LeaveIfWaiting();

    bool m_canTap = false;
};

#pragma once
#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/rides/zov_airport_truck.h"

class ZovTapArea;

// The fuel truck: it drives up to the plane, opens its fuel latch and refuels it when the child
// taps its fuel button, then drives back.
class ZovAirplaneFuelTruck : public ZovAirportTruck, public IUserInputTap {
    QLLBY_COMPONENT(ZovAirplaneFuelTruck)

public:
    static constexpr const char* kPumpSfx = "conveyor";

    void Describe(platform::Fields& f) override;
    void OnStartTask() override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void OnFillFuel();

    bool CanTap() const { return m_canTap; }

    platform::Ref<ZovTapArea> m_fuelButton;
    SfxData m_buttonSfx{"button"};
    SfxData m_fuelHoseShow{"stick_light"};
    SfxData m_fuelHoseHide{"stick_light"};

private:
    bool m_canTap = false;
};

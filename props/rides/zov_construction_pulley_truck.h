/*
 * Declares a truck whose visit pauses for two taps in a fixed order, with the tap areas,
 * indicators, cargo and panels it works on supplied through Describe.
 */
#pragma once
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/general/i_sprayable.h"
#include "props/rides/zov_construction_vehicle.h"

class ZovTapArea;

// The building site's pulley truck: parked, it waits for its up button, then its down button,
// which lowers its load as new wall panels, and drives out.
class ZovConstructionPulleyTruck : public ZovConstructionVehicle, public IUserInputTap {
    QLLBY_COMPONENT(ZovConstructionPulleyTruck)

public:
    static constexpr float kLowerSfxDelay = 0.3f;

    void Describe(platform::Fields& f) override;
    void OnStartTask() override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    // The base class keeps its version protected; this one makes it callable from outside. It is
    // not virtual.
    void SetBoothController(ZovConstructionBoothController* controller);
    bool UpButtonEnabled() const { return m_upButtonEnabled; }
    bool DownButtonEnabled() const { return m_downButtonEnabled; }

    platform::Ref<ZovTapArea> m_upButton;
    platform::Ref<ZovTapArea> m_downButton;
    platform::Ref<platform::SpriteRenderer> m_upButtonIndicator;
    platform::Ref<platform::SpriteRenderer> m_downButtonIndicator;
    platform::Ref<platform::Node> m_pulleyCargo;
    SfxData m_buttonSfx{"button"};
    SfxData m_truckSfx{"truck"};
    // Entries may be unset; DownPress passes over those that do not resolve.
    std::vector<platform::Ref<ISprayable>> m_sprayAble;

private:
    void EnableUpButton();
    void DisableUpButton();
    void EnableDownButton();
    void DisableDownButton();
    void UpPress();
    void DownPress();
    void DriveOut();

    // Set and cleared along with the button's tween; OnTap ignores a button whose flag is false,
    // even if its collider was hit.
    bool m_upButtonEnabled = false;
    bool m_downButtonEnabled = false;
};

/*
 * Refuels a plane in one chain: drive up, wait for a tap on the fuel button, pump, then drive off
 * and report back. Each leg starts in the callback of the one before, and m_canTap marks the only
 * stretch in which a tap counts.
 */
#include "props/rides/zov_airplane_fuel_truck.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/rides/zov_airplane.h"

QLLBY_REGISTER_COMPONENT(ZovAirplaneFuelTruck);

void ZovAirplaneFuelTruck::Describe(platform::Fields& f) {
    ZovAirportTruck::Describe(f);
    QLLBY_FIELDS(f, m_fuelButton, m_buttonSfx, m_fuelHoseShow, m_fuelHoseHide);
}

void ZovAirplaneFuelTruck::OnStartTask() {
    DriveUp([this] {
        if (ZovAirplane* plane = m_airplaneController.Get()) plane->OpenFuelLatch(true);
        m_canTap = true;
        Play({"tw_lighton"});
    });
}

void ZovAirplaneFuelTruck::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* button = m_fuelButton.Get();
    // A tap counts only if it hit the button's own collider, and only after the drive-up callback
    // has set m_canTap.
    if (!pressedCol2D || !button || button->Collider2D() != pressedCol2D || !m_canTap) return;
    PlayUnpositioned(m_buttonSfx);
    PlayAtTruck(kPumpSfx, -1);
    OnFillFuel();
}

void ZovAirplaneFuelTruck::OnFillFuel() {
    if (!m_canTap) return;
    // Cleared before the fuelling tween starts, so a second tap is turned away and cannot start
    // tw_fillFuel again.
    m_canTap = false;
    if (Tweener() && Tweener()->IsTweenPlaying("tw_lighton")) {
        Stop("tw_lighton");
        Play({"tw_lightoff"});
    }
    PlayUnpositioned(m_fuelHoseShow);
    Play({"tw_fillFuel"}, [this] {
        StopAtTruck(kPumpSfx);
        PlayUnpositioned(m_fuelHoseHide);
        OnDoneTask();
        if (ZovAirplane* plane = m_airplaneController.Get()) plane->OpenFuelLatch(false);
        Play({"tw_idle"});
        PlayAtTruck(m_truckSound);
        Play({"tw_hide"}, [this] {
            Stop("tw_idle");
            StopAtTruck(m_truckSound.m_sfxName);
            Play({"tw_normalize"});
            SetIsBusy(false);
            ReportDone();
        });
    });
}

/*
 * Plays one trip as a chain of callbacks: the car drives in, has the barrier closed, stops at the
 * centre and waits, then turns and leaves the site. A tap on its area or a dropped rider ends the
 * wait, and both take the same way out.
 */
#include "props/rides/zov_construction_car.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"

QLLBY_REGISTER_COMPONENT(ZovConstructionCar);

void ZovConstructionCar::Describe(platform::Fields& f) {
    ZovConstructionVehicle::Describe(f);
    QLLBY_FIELDS(f, m_tapArea, m_carSfx);
}

void ZovConstructionCar::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovConstructionVehicle::InitComponent(sceneStarter, sceneController);
    Play({"tw_reset"});
}

void ZovConstructionCar::OnStartTask() {
    DriveIn(m_carSfx, true, [this] {
        CloseBarrier();
        Play({"tw_center"}, [this] {
            Stop("tw_wheel");
            // Until this point taps and dropped riders are ignored.
            m_canTap = true;
        });
    });
}

void ZovConstructionCar::DriveOut() {
    Play({"tw_wheel"});
    Play({"tw_out"}, [this] {
        SetFacingLeft(true);
        Play({"tw_toleft"}, [this] { DriveOffSite([this] { Finish(); }); });
    });
}

void ZovConstructionCar::Finish() {
    StopDriving();
    Play({"tw_reset"}, [this] {
        SetFacingLeft(false);
        // Must come before the report, because the booth restarts its idle only for a task that is
        // no longer busy.
        SetIsBusy(false);
        ReportToBooth();
    });
}

void ZovConstructionCar::LeaveIfWaiting() {
    if (!m_canTap) return;
    // Cleared first so that a second tap cannot start the exit again.
    m_canTap = false;
    DriveOut();
}

void ZovConstructionCar::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* area = m_tapArea.Get();
    if (pressedCol2D && area && area->Collider2D() == pressedCol2D) LeaveIfWaiting();
}

void ZovConstructionCar::OnRiderDropped() { LeaveIfWaiting(); }

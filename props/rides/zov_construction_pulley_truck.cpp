/*
 * Runs the pulley truck's visit as a chain of tweens with two taps in it. Once parked, the truck
 * enables the up button; pressing that plays a tween whose end enables the down button, and
 * pressing that one swaps the cargo for wall panels and starts the drive out. The two enabled
 * flags decide which tap counts, and both are off while a tween started by a press is running.
 */
#include "props/rides/zov_construction_pulley_truck.h"

#include "framework/ext/render/sprite_renderer_extensions.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"

QLLBY_REGISTER_COMPONENT(ZovConstructionPulleyTruck);

void ZovConstructionPulleyTruck::Describe(platform::Fields& f) {
    ZovConstructionVehicle::Describe(f);
    QLLBY_FIELDS(f, m_upButton, m_downButton, m_upButtonIndicator, m_downButtonIndicator, m_pulleyCargo, m_buttonSfx,
                 m_truckSfx, m_sprayAble);
}

void ZovConstructionPulleyTruck::SetBoothController(ZovConstructionBoothController* controller) {
    ZovConstructionVehicle::SetBoothController(controller);
}

void ZovConstructionPulleyTruck::OnStartTask() {
    // The wheels stay still on the stretch after the barrier. The truck turns left only when it is
    // in position.
    DriveIn(m_truckSfx, false, [this] {
        SetFacingLeft(true);
        CloseBarrier();
        EnableUpButton();
    });
}

void ZovConstructionPulleyTruck::EnableUpButton() {
    Play({"tw_enable_upbutton"});
    m_upButtonEnabled = true;
}

void ZovConstructionPulleyTruck::DisableUpButton() {
    m_upButtonEnabled = false;
    Stop("tw_enable_upbutton");
    // Stopping the tween may leave the indicator partly lit, so its alpha is set to zero
    // explicitly.
    if (platform::SpriteRenderer* indicator = m_upButtonIndicator.Get()) SpriteRendererExtensions::SetAlpha(indicator, 0);
}

void ZovConstructionPulleyTruck::EnableDownButton() {
    // UpPress has already done this, but repeating it here keeps the two buttons from being
    // enabled together.
    DisableUpButton();
    m_downButtonEnabled = true;
    Play({"tw_enable_downbutton"});
}

void ZovConstructionPulleyTruck::DisableDownButton() {
    m_downButtonEnabled = false;
    Stop("tw_enable_downbutton");
    if (platform::SpriteRenderer* indicator = m_downButtonIndicator.Get())
        SpriteRendererExtensions::SetAlpha(indicator, 0);
}

void ZovConstructionPulleyTruck::OnTap(platform::Collider2D* pressedCol2D) {
    // A tap area without a collider would compare equal to null, so a null tap has to be turned
    // away first.
    if (!pressedCol2D) return;
    ZovTapArea* up = m_upButton.Get();
    ZovTapArea* down = m_downButton.Get();
    if (up && up->Collider2D() == pressedCol2D && m_upButtonEnabled)
        UpPress();
    else if (down && down->Collider2D() == pressedCol2D && m_downButtonEnabled)
        DownPress();
}

void ZovConstructionPulleyTruck::UpPress() {
    // Disabling comes first so that a second tap during tw_tapup has no effect.
    DisableUpButton();
    PlaySfx(m_buttonSfx);
    PlaySfx("machine_move");
    Play({"tw_tapup"}, [this] { EnableDownButton(); });
}

void ZovConstructionPulleyTruck::DownPress() {
    DisableDownButton();
    PlaySfx(m_buttonSfx);
    PlaySfx("machine_move", kLowerSfxDelay);
    for (const auto& ref : m_sprayAble)
        if (ISprayable* panel = ref.Get()) {
            // The colour is reset before the panel is shown, so it does not appear in its previous
            // paint.
            panel->ResetColor();
            panel->SetActive(true, true);
        }
    if (platform::Node* cargo = m_pulleyCargo.Get()) cargo->SetActive(false);
    Play({"tw_tapdown"}, [this] { DriveOut(); });
}

void ZovConstructionPulleyTruck::DriveOut() {
    PlaySfx(m_truckSfx);
    Play({"tw_wheel"});
    Play({"tw_out"}, [this] {
        DriveOffSite([this] {
            StopDriving();
            Play({"tw_resetAll"}, [this] {
                // The cargo hidden by DownPress returns only after the reset tween, ready for the
                // next visit.
                if (platform::Node* cargo = m_pulleyCargo.Get()) cargo->SetActive(true);
                SetFacingLeft(false);
                SetIsBusy(false);
                ReportToBooth();
            });
        });
    });
}

/*
 * Turns a tap on the stop's button into a bus run. OnTap marks the button busy, swaps its idle
 * animation for the stop one and starts the bus. The bus then reports back through the callback
 * set in InitComponent, which frees the button and restores the idle animation. Until that
 * happens, further taps are ignored.
 */
#include "props/rides/zov_bus_call.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "props/rides/zov_bus_move_right.h"

QLLBY_REGISTER_COMPONENT(ZovBusCall);

void ZovBusCall::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tapArea, m_busMoveRight);
}

void ZovBusCall::PlayTween(const char* id) {
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween(id, {});
}

void ZovBusCall::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    PlayTween(m_tweenIdle);
    if (ZovBusMoveRight* bus = m_busMoveRight.Get()) {
        // The callback lives in the bus, so it holds a Ref and checks it on each call; a plain
        // pointer could dangle once the button is gone.
        platform::Ref<ZovBusCall> self(this);
        bus->m_onResetActions = [self] {
            if (ZovBusCall* call = self.Get()) {
                call->m_isBusy = false;
                call->PlayTween(m_tweenIdle);
            }
        };
    }
}

void ZovBusCall::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* area = m_tapArea.Get();
    // Only the button's own collider counts; a null tap is turned away before the comparison.
    if (m_isBusy || !area || !pressedCol2D || area->Collider2D() != pressedCol2D) return;
    m_isBusy = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_buttonSfx);
    // The idle animation is stopped first, so it doesn't run alongside the stop one.
    if (ZovObject* owner = Owner()) owner->Tweener().StopTween(m_tweenIdle);
    PlayTween(m_tweenStop);
    if (ZovBusMoveRight* bus = m_busMoveRight.Get()) bus->StartMove();
}

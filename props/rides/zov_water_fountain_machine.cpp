/*
 * Keeps the water tween and the shower sound in step with m_isOn. A tap flips the flag and a load
 * sets it; TweenCheck and SfxCheck then both read it, so it must be changed before they run.
 * m_isAnimated refuses taps from the switch until the tween's callback.
 */
#include "props/rides/zov_water_fountain_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "tween/chain/c_tween_chainer.h"

QLLBY_REGISTER_COMPONENT(ZovWaterFountainMachine);

void ZovWaterFountainMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_isOn);
}

void ZovWaterFountainMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovWaterFountainMachine::TweenCheck() {
    ZovObject* owner = Owner();
    if (!owner) return;
    const platform::Ref<platform::Object> alive(this);
    // The tween may finish after this component is gone; the captured Ref is tested before the
    // member is touched.
    owner->Tweener().PlayExistingTween(m_isOn ? kFlowTween : kUnflowTween, [this, alive] {
        if (alive) m_isAnimated = false;
    });
}

void ZovWaterFountainMachine::SfxCheck() {
    SfxManager* sfx = m_sfxManager.Get();
    ZovObject* owner = Owner();
    if (!sfx || !owner) return;
    if (m_isOn)
        sfx->PlaySound(kSfx, owner->node(), -1, 0.05f, true);
    else
        sfx->StopAudioByName(kSfx, owner->node(), true, 0.5f);
}

void ZovWaterFountainMachine::OnTap(platform::Collider2D*) {
    if (m_isAnimated) return;
    m_isAnimated = true;
    m_isOn = !m_isOn;
    TweenCheck();
    SfxCheck();
}

void ZovWaterFountainMachine::OnStartGame() {
    // Needs the loaded m_isOn, and has to start the tween before FastForward can bring it to its
    // end.
    TweenCheck();
    SfxCheck();
    // Shows the saved state at once, without the switch.
    if (ZovObject* owner = Owner()) owner->Tweener().FastForward();
}

ZovShowerSaveModel ZovWaterFountainMachine::SaveState(ObjectData*, bool) { return {m_isOn ? 1 : 0}; }

// Any non-zero number counts as on; SaveState writes 1 or 0.
void ZovWaterFountainMachine::LoadState(const ZovShowerSaveModel& model) { m_isOn = model.m_isOn != 0; }

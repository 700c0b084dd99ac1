/*
 * Each accepted tap moves an index through m_tapData, wrapping at the end, then plays that entry's
 * sound and broadcasts it as an event. An optional delay timer, counted down in UpdateComponent,
 * makes OnTap ignore taps until it runs out. The index is also the saved state.
 */
#include "play/engine/input/zov_tappable.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovTappable);

void ZovTappable::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_blockBGMovement, m_tapData, m_startIdx, m_hasNextTapDelay, m_delayTapTime);
}

int ZovTappable::Clamped(int index) const {
    const int last = static_cast<int>(m_tapData.size()) - 1;
    // An empty list gives 0 before std::clamp, whose upper bound must not lie below its lower one.
    return last < 0 ? 0 : std::clamp(index, 0, last);
}

void ZovTappable::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_idx = Clamped(m_startIdx);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovTappable::UpdateComponent(float dt) {
    if (m_tapDelayTimer && !m_tapDelayTimer->UpdateTimer(dt)) m_tapDelayTimer.reset();
}

void ZovTappable::OnTap(platform::Collider2D*) {
    if (!IsActive() || m_tapDelayTimer || m_tapData.empty()) return;
    const int next = m_idx + 1;
    // The index moves before the entry is played: with three entries and a start of 0, taps play
    // 1, 2, then 0.
    m_idx = next >= static_cast<int>(m_tapData.size()) || next < 0 ? 0 : next;
    TapSenderEv ev = m_tapData[static_cast<size_t>(m_idx)];
    if (SfxManager* sfx = m_sfxManager.Get()) {
        ZovObject* owner = Owner();
        sfx->PlaySound(ev.m_sfxs, ev.m_usingSfxTransform && owner ? owner->node() : nullptr, 0);
    }
    BroadcastEvent(ev);
    if (m_hasNextTapDelay) m_tapDelayTimer.emplace(m_delayTapTime);
}

ZovTappableSaveModel ZovTappable::SaveState(ObjectData*, bool isEditorSave) {
    // An editor save keeps the authored start, not the position reached by tapping.
    return {isEditorSave ? m_startIdx : m_idx};
}

void ZovTappable::LoadState(const ZovTappableSaveModel& model) { m_idx = Clamped(model.m_tapIndex); }

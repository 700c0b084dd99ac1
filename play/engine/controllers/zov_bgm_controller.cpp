/*
 * Registers itself as the maker for the Music slot, collects the scene's radios as components are
 * retained, and on each tap moves m_currentBGM one step on. That index is the shared state:
 * OnStartGame takes it from the manager, OnTap advances it, and the fade callback reads it back.
 */
#include "play/engine/controllers/zov_bgm_controller.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "platform/core/cached_cast.h"
#include "play/engine/components/i_component.h"
#include "play/engine/controllers/i_radio.h"
#include "play/engine/controllers/zov_game_controller.h"

namespace {

// Runs during static initialisation, so the game controller can create this class without
// including its header.
const bool kRegistered = [] {
    ZovGameController::SetControllerMaker(ComponentControllerKind::Music, [](ZovGameController& game) {
        return std::make_unique<ZovBGMController>(&game, game.GetBgmManager());
    });
    return true;
}();

}  // namespace

ZovBGMController::ZovBGMController(ZovGameController* /*controller*/, BgmManager* bgmManager)
    : platform::Object("ZovBGMController"), m_bgmManager(bgmManager) {
    (void)kRegistered;
}

void ZovBGMController::RetainComponent(IComponent* component) {
    auto* radio = platform::CachedCast<IRadio>(component);
    if (!radio) return;
    m_radio.emplace_back(radio);
    radio->SetMusicController(this);
}

void ZovBGMController::OnStartGame() {
    BgmManager* bgm = m_bgmManager.Get();
    m_currentBGM = bgm ? bgm->CurrentBGMIndex() : -1;
}

// With three tracks, taps starting from -1 give 0, 1, 2, then 3, which is past the end and returns
// to -1.
bool ZovBGMController::OnTap() {
    BgmManager* bgm = m_bgmManager.Get();
    const int count = bgm ? static_cast<int>(bgm->m_allBGM.size()) : 0;
    const int next = m_currentBGM + 1;
    m_currentBGM = next;
    // Iterating over a copy keeps the loops valid if a radio's callback changes m_radio.
    const auto radios = m_radio;
    // Without a manager count is 0, so this branch is taken and the code below can use bgm
    // unchecked.
    if (next >= count) {
        if (bgm) bgm->Stop(-1);
        m_currentBGM = -1;
        for (auto& r : radios)
            if (IRadio* radio = r.Get()) radio->SetOff();
        return true;
    }
    if (next == 0) {
        bgm->Play(bgm->m_allBGM[0], 1);
        for (auto& r : radios)
            if (IRadio* radio = r.Get()) radio->SetOn();
        return false;
    }
    m_transition = true;
    // The fade can outlive the scene: then only the track is started.
    platform::Ref<ZovBGMController> self(this);
    platform::Ref<BgmManager> manager(bgm);
    const std::string track = bgm->m_allBGM[next];
    bgm->Stop(5, [self, manager, track] {
        if (ZovBGMController* controller = self.Get()) controller->m_transition = false;
        BgmManager* m = manager.Get();
        if (!m) return;
        ZovBGMController* controller = self.Get();
        // The index is read when the callback runs, so a further tap during the fade selects the
        // later track.
        const int index = controller ? controller->m_currentBGM : -1;
        m->Play(index >= 0 && index < static_cast<int>(m->m_allBGM.size()) ? m->m_allBGM[index] : track, 1);
    });
    return false;
}

/*
 * Picks the sound for the current location and hands it to the sound manager with a delay of
 * kDelay. Play asks ChooseSound for a name and stays silent when it is empty, as after
 * OnChangeScene, without a game controller, or when no scene row matches.
 */
#include "play/engine/controllers/zov_game_voice_over.h"

#include "framework/audio/sfx_data.h"
#include "framework/audio/sfx_manager.h"
#include "framework/ext/value/math_extensions.h"
#include "framework/ext/value/unicode_text.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/content/constants.h"
#include "play/persistence/zov_persister.h"

ZovGameVoiceOver::ZovGameVoiceOver(ZovGameController* gameController, SfxManager* sfxManager, ZovPersister* persister)
    : m_gameController(gameController),
      m_sfxManager(sfxManager),
      m_persister(persister),
      m_rand(MathExtensions::GetRandom()) {}

std::string ZovGameVoiceOver::ChooseSound() {
    ZovGameController* game = m_gameController.Get();
    if (m_sceneChange || !game) return {};
    const SceneData* row = nullptr;
    for (const SceneData& s : Constants::Scenes())
        if (UnicodeText::ToLowerAscii(s.m_name) == game->GameSceneName) {
            row = &s;
            break;
        }
    if (!row) return {};
    ZovPersister* persister = m_persister.Get();
    // Counts such as 0, 5 and 10 go on to the explorer lines; 7 leaves a remainder of 2 and gets
    // the location's own line.
    if (!persister || persister->ToGameCount % 5 != 0) return row->m_voiceOver;
    switch (m_rand.Next(1, 4)) {
        case 3:
            return "vo_good_explorer";
        case 2:
            return "vo_energetic_explorer";
        default:
            return "vo_enjoying_neighborhood";
    }
}

void ZovGameVoiceOver::Play() {
    const std::string sound = ChooseSound();
    if (sound.empty()) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData(sound, true, kDelay, ""), nullptr, 0);
}

/*
 * Runs the main menu scene: looks up systems and persisters once at init, draws the sound and
 * music marks and plays the greeting at start, then reacts to buttons called by name. The
 * references found at init are shared by the later methods and checked at each use, so when a
 * system is absent its action is skipped, its switch reads as off, or, for two of the lists in the
 * reset, the file is written directly.
 */
#include "app/menu/qllby_zov_menu.h"

#include "app/qllby_zov_locale.h"
#include "app/qllby_zov_system.h"
#include "app/scene_transition_manager.h"
#include "app/zov_popup.h"
#include "characters/zov_character_persister.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/device/url_opener.h"
#include "play/persistence/zov_game_persister.h"
#include "play/persistence/zov_moveable_object_persister.h"
#include "play/persistence/zov_persister.h"
#include "play/persistence/zov_trash_persister.h"

QLLBY_REGISTER_COMPONENT(QllbyZovMenu);

namespace {
using platform::ComponentRegistry;
// Evaluated when the program loads, for its effect alone: it ties the names used by the buttons to
// the methods. The && chain stops at the first registration that returns false, leaving those
// after it unregistered.
[[maybe_unused]] const bool kMenuMethods =
    ComponentRegistry::RegisterMethod<QllbyZovMenu>("ToGame", &QllbyZovMenu::ToGame) &&
    ComponentRegistry::RegisterMethod<QllbyZovMenu>("OnMoreGames1", &QllbyZovMenu::OnMoreGames1) &&
    ComponentRegistry::RegisterMethod<QllbyZovMenu>("ToggleSound", &QllbyZovMenu::ToggleSound) &&
    ComponentRegistry::RegisterMethod<QllbyZovMenu>("ToggleBgm", &QllbyZovMenu::ToggleBgm) &&
    ComponentRegistry::RegisterMethod<QllbyZovMenu>("OpenResetDataPopup", &QllbyZovMenu::OpenResetDataPopup) &&
    ComponentRegistry::RegisterMethod<QllbyZovMenu>("CloseResetDataPopup", &QllbyZovMenu::CloseResetDataPopup) &&
    ComponentRegistry::RegisterMethod<QllbyZovMenu>("ConfirmResetDataPopup", &QllbyZovMenu::ConfirmResetDataPopup) &&
    ComponentRegistry::RegisterMethod<QllbyZovMenu>("ShowLanguagePanel", &QllbyZovMenu::ShowLanguagePanel);

std::string DataPath(std::string_view name) {
    return platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(), name);
}
}  // namespace

void QllbyZovMenu::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_soundOffBtn, m_bgmOffBtn, m_popUp, m_defaultPlayScene, m_menuSfx, m_moreGamesLink);
}

void QllbyZovMenu::InitSceneController(ISceneStarter* sceneStarter) {
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    if (engine) {
        m_zovSystem = FindSystem<QllbyZovSystem>(engine);
        m_sfxManager = FindManager<SfxManager>(engine);
        m_sceneTransitionManager = FindSystem<SceneTransitionManager>(engine);
        m_gamePersisters = FindSystem<GamePersisters>(engine);
    }
    // Persisters are reached through GamePersisters, so this has to follow the lookup above;
    // without it none of them is set.
    if (GamePersisters* persisters = m_gamePersisters.Get()) {
        m_zovPersister = persisters->GetPersister<ZovPersister>();
        m_zovCharacterPersister = persisters->GetPersister<ZovCharacterPersister>();
        m_zovGamePersister = persisters->GetPersister<ZovGamePersister>();
        m_zovTrashPersister = persisters->GetPersister<ZovTrashPersister>();
        m_zovMovableObjectPersister = persisters->GetPersister<ZovMoveableObjectPersister>();
    }
    if (ZovPersister* app = m_zovPersister.Get()) app->FromMenu = true;
    if (ZovPopup* popup = m_popUp.Get()) popup->InitZovPopup();
}

void QllbyZovMenu::StartSceneController(ISceneStarter*) {
    RenderSoundBtn();
    // The sound mark is drawn at once, the music mark only after kBgmButtonDelay; until then it
    // keeps the state it came with, unless ToggleBgm redraws it first.
    StartRoutine(RenderBGMBtnLater());
    for (const SfxData& sfx : m_menuSfx) PlaySfx(sfx);
    if (SceneTransitionManager* transition = m_sceneTransitionManager.Get()) transition->OnSceneReady();
    PlaySfx(SfxData("vo_welcome_ferla", true, kWelcomeDelay));
}

platform::Routine QllbyZovMenu::RenderBGMBtnLater() {
    co_await platform::WaitSeconds{kBgmButtonDelay};
    RenderBGMBtn();
}

void QllbyZovMenu::UpdateSceneController(float dt) {
    if (ZovPopup* popup = m_popUp.Get()) popup->UpdateZovPopup(dt);
}

void QllbyZovMenu::ToGame() {
    PlaySfx(SfxData("button_submit"));
    if (SceneTransitionManager* transition = m_sceneTransitionManager.Get()) transition->ToScene(m_defaultPlayScene);
}

void QllbyZovMenu::OnMoreGames1() {
    if (m_moreGamesLink.empty()) {
        platform::Log::Warning("QllbyZovMenu: no more-games link is set");
        return;
    }
    platform::UrlOpener::OpenURL(m_moreGamesLink);
}

void QllbyZovMenu::ToggleSound() {
    // The volume doubles as the on/off state: 0 switches sound on, anything above switches it off.
    // With no sound manager the volume reads 0, so this asks for on.
    if (QllbyZovSystem* system = m_zovSystem.Get()) system->SetIsSoundOn(SoundVolume() <= 0);
    // Reads the volume again after the switch, so the mark follows what the manager reports rather
    // than what was asked for.
    RenderSoundBtn();
}

void QllbyZovMenu::ToggleBgm() {
    if (QllbyZovSystem* system = m_zovSystem.Get()) system->SetIsBGMOn(!system->IsBGMOn());
    RenderBGMBtn();
}

void QllbyZovMenu::RenderSoundBtn() {
    if (platform::Node* off = m_soundOffBtn.Get()) off->SetActive(!(SoundVolume() > 0));
}

void QllbyZovMenu::RenderBGMBtn() {
    platform::Node* off = m_bgmOffBtn.Get();
    if (!off) return;
    QllbyZovSystem* system = m_zovSystem.Get();
    // The mark stands for off, so it is active while music is off and also when there is no system
    // to ask.
    off->SetActive(!(system && system->IsBGMOn()));
}

// Deletes nothing by itself; the erasing waits for ConfirmResetDataPopup.
void QllbyZovMenu::OpenResetDataPopup() {
    PlaySfx(SfxData("button"));
    if (ZovPopup* popup = m_popUp.Get()) popup->Open();
}

void QllbyZovMenu::CloseResetDataPopup() {
    if (ZovPopup* popup = m_popUp.Get()) popup->Close();
}

// Clears the saved state store by store and closes the popup last. No step uses the result of
// another, so a missing persister does not keep the remaining stores from being cleared.
void QllbyZovMenu::ConfirmResetDataPopup() {
    PlaySfx(SfxData("button"));
    FlushLocationSaves();
    if (ZovCharacterPersister* characters = m_zovCharacterPersister.Get()) characters->FlushSaveData();
    FlushTrashList();
    FlushMovedList();
    ClearCanvas();
    CloseResetDataPopup();
}

void QllbyZovMenu::ClearCanvas() {
    const std::string folder = DataPath(kCanvasFolder);
    // With no canvas folder yet there is nothing to remove, so the delete is skipped.
    if (platform::FileSystem::DirectoryExists(folder)) platform::FileSystem::DeleteDirectory(folder);
}

void QllbyZovMenu::ShowLanguagePanel() {
    // Asks for the engine instance directly, since the menu keeps no engine reference from init.
    RuvoEngine* engine = RuvoEngine::Instance();
    if (QllbyZovLocale* locale = engine ? engine->GetSystem<QllbyZovLocale>() : nullptr) locale->Show(true);
}

void QllbyZovMenu::FlushLocationSaves() {
    ZovGamePersister* locations = m_zovGamePersister.Get();
    if (!locations) {
        platform::Log::Warning("QllbyZovMenu: no location persister; the location saves are kept");
        return;
    }
    locations->FlushSaveData();
    // The persister does not report a file it could not delete.
    const std::string folder = DataPath(kSceneDataFolder);
    // A missing folder passes as success, and the existence test keeps ListFiles from being called
    // on it. A file still listed is logged as an error, while the reset goes on to the other
    // stores.
    if (platform::FileSystem::DirectoryExists(folder) && !platform::FileSystem::ListFiles(folder).empty())
        platform::Log::Error("QllbyZovMenu: could not delete every location save in ", folder);
}

// The lists live in their persisters, which write them back at every save: the reset empties
// them there. Only a registry without the persister leaves the file to the menu.
void QllbyZovMenu::FlushTrashList() {
    if (ZovTrashPersister* trash = m_zovTrashPersister.Get()) {
        trash->FlushSaveData();
        return;
    }
    // Written as an object with an empty list, not as an empty file, so that it stays valid JSON
    // with its m_items key.
    if (!platform::FileSystem::WriteAllText(DataPath(kTrashListFile), R"({"m_items":[]})", true))
        platform::Log::Error("QllbyZovMenu: could not empty ", kTrashListFile);
}

// Takes the same two ways as the trash list, persister first and file otherwise; here the list's
// key is m_movedList.
void QllbyZovMenu::FlushMovedList() {
    if (ZovMoveableObjectPersister* moved = m_zovMovableObjectPersister.Get()) {
        moved->FlushSaveData();
        return;
    }
    if (!platform::FileSystem::WriteAllText(DataPath(kMovedListFile), R"({"m_movedList":[]})", true))
        platform::Log::Error("QllbyZovMenu: could not empty ", kMovedListFile);
}

void QllbyZovMenu::PlaySfx(const SfxData& sfx) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(sfx);
}

// Zero for a missing manager makes both ToggleSound and RenderSoundBtn treat sound as off.
float QllbyZovMenu::SoundVolume() const {
    const SfxManager* sfx = m_sfxManager.Get();
    return sfx ? sfx->Volume() : 0.0f;
}

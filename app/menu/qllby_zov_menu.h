#pragma once
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class GamePersisters;
class QllbyZovSystem;
class SceneTransitionManager;
class SfxManager;
class ZovCharacterPersister;
class ZovGamePersister;
class ZovMoveableObjectPersister;
class ZovPersister;
class ZovTrashPersister;
class ZovPopup;

// The main menu: greets, leads into play, switches sound and music, links to more games, and
// resets every saved play state behind a confirmation popup. Its buttons call the operations
// below by name.
class QllbyZovMenu : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(QllbyZovMenu)

public:
    static constexpr float kBgmButtonDelay = 0.1f;
    static constexpr float kWelcomeDelay = 0.2f;
    // Save files the reset empties or removes, relative to the persistent data folder.
    static constexpr const char* kSceneDataFolder = "SceneData";
    static constexpr const char* kTrashListFile = "trashlist.json";
    static constexpr const char* kMovedListFile = "moveableList.json";
    static constexpr const char* kCanvasFolder = "Canvas";

    void Describe(platform::Fields& f) override;

    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter* sceneStarter) override;
    void UpdateSceneController(float dt) override;
    void LateUpdateSceneController(float) override {}
    void DestroySceneController() override {}

    void ToGame();
    void OnMoreGames1();
    void ToggleSound();
    void ToggleBgm();
    void RenderSoundBtn();
    void RenderBGMBtn();
    void OpenResetDataPopup();
    void CloseResetDataPopup();
    void ConfirmResetDataPopup();
    void ClearCanvas();
    // The language panel lives with the app's text service, outside this scene; the menu's
    // language button reaches it through here.
    void ShowLanguagePanel();

    platform::Ref<platform::Node> m_soundOffBtn;
    platform::Ref<platform::Node> m_bgmOffBtn;
    platform::Ref<ZovPopup> m_popUp;
    std::string m_defaultPlayScene = "Map";
    std::vector<SfxData> m_menuSfx;
    std::string m_moreGamesLink;

private:
    platform::Routine RenderBGMBtnLater();
    void PlaySfx(const SfxData& sfx);
    float SoundVolume() const;
    void FlushLocationSaves();
    void FlushTrashList();
    void FlushMovedList();

    platform::Ref<GamePersisters> m_gamePersisters;
    platform::Ref<ZovPersister> m_zovPersister;
    platform::Ref<ZovCharacterPersister> m_zovCharacterPersister;
    platform::Ref<ZovGamePersister> m_zovGamePersister;
    platform::Ref<ZovTrashPersister> m_zovTrashPersister;
    platform::Ref<ZovMoveableObjectPersister> m_zovMovableObjectPersister;
    platform::Ref<QllbyZovSystem> m_zovSystem;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<SceneTransitionManager> m_sceneTransitionManager;
};

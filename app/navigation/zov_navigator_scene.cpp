/*
 * Leaves for another scene when an event matches one of the configured entries. OnReceiveEvent
 * runs the whole exit in a fixed order: sound, save, then load. The order of m_navSceneEvs
 * matters, because the search stops at the first match.
 */
#include "app/navigation/zov_navigator_scene.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/app.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"

QLLBY_REGISTER_COMPONENT(ZovNavigatorScene);

void ZovNavigatorScene::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_navSceneEvs);
}

void ZovNavigatorScene::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

bool ZovNavigatorScene::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    // The base class has already seen the event at this point; being inactive only holds back the
    // navigation.
    if (!IsActive()) return false;
    for (const NavigatorSceneEv& nav : m_navSceneEvs) {
        if (!nav.Matches(ev, scope, false)) continue;
        // An entry without sounds still navigates, and so does one whose sound manager was not
        // found.
        if (SfxManager* sfx = m_sfxManager.Get(); sfx && !nav.m_sfxs.empty()) sfx->PlaySound(nav.m_sfxs);
        // The plain load skips the play scene's own leaving; what the child did is saved here.
        if (auto* game = dynamic_cast<ZovGameController*>(SceneController())) game->SaveBeforeLeaving();
        // Loading comes last, so the save above works on the scene that is still current.
        if (platform::App* app = platform::App::Current()) app->scenes().LoadScene(nav.m_sceneId);
        return true;
    }
    return false;
}

/*
 * Answers a matching event, or a call by name, by leaving for an earlier scene. OnReceiveEvent
 * leads to LoadScene, which picks the target from the tracker's memory and the active scene's
 * name, then leaves through the game controller or the transition manager. InitComponent has to
 * run first, as it looks up the tracker and the manager that LoadScene relies on.
 */
#include "app/navigation/zov_back_track_scene.h"

#include "app/navigation/zov_scene_tracker.h"
#include "app/scene_transition_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/app.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"

QLLBY_REGISTER_COMPONENT(ZovBackTrackScene);

// The static initializer is there for its side effect: it registers LoadScene under its string
// name at load time. The bool itself is not read.
[[maybe_unused]] static const bool kLoadSceneMethod =
    platform::ComponentRegistry::RegisterMethod<ZovBackTrackScene>("LoadScene", &ZovBackTrackScene::LoadScene);

void ZovBackTrackScene::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_backTrackSceneEv, m_defaultScene);
}

void ZovBackTrackScene::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    m_sceneTracker = engine ? engine->GetSystem<ZovSceneTracker>() : nullptr;
    m_sceneTransitionManager = engine ? engine->GetSystem<SceneTransitionManager>() : nullptr;
    if (!m_sceneTracker) platform::Log::Warning("ZovBackTrackScene: no scene tracker; back leads to the default scene");
}

bool ZovBackTrackScene::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    // The first matching receiver ends the search, so one event starts at most one scene change.
    for (const BaseReceiverEv& receiver : m_backTrackSceneEv)
        if (receiver.Matches(ev, scope, false)) {
            LoadScene();
            return true;
        }
    return false;
}

void ZovBackTrackScene::LoadScene() {
    platform::App* app = platform::App::Current();
    const std::string active = app ? app->scenes().activeSceneName() : std::string();
    const ZovSceneTracker* tracker = m_sceneTracker.Get();
    // With "Map" remembered and "Puzzle" active the target is "Map". With "Map" itself active the
    // target is m_defaultScene, since going back would only reload the same scene.
    const std::string target = !tracker || active == tracker->LastScene() ? m_defaultScene : tracker->LastScene();
    // Leaving the play scene saves first, as every other exit from it does.
    if (auto* game = dynamic_cast<ZovGameController*>(SceneController())) {
        game->ChangeScene(target);
        return;
    }
    if (SceneTransitionManager* transition = m_sceneTransitionManager.Get()) transition->ToScene(target);
}

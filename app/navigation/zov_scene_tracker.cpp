/*
 * Keeps the name of the scene to go back to, first from the active scene and then from each change
 * of scene.
 */
#include "app/navigation/zov_scene_tracker.h"

#include <algorithm>

#include "platform/core/app.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovSceneTracker);

void ZovSceneTracker::Describe(platform::Fields& f) { f.Field("m_stopTrackingOnScene", m_stopTrackingOnScene); }

void ZovSceneTracker::InitSystem() {
    platform::App* app = platform::App::Current();
    m_lastScene = app ? app->scenes().activeSceneName() : std::string();
}

void ZovSceneTracker::OnChangeScene(int index) {
    platform::App* app = platform::App::Current();
    const std::string name = app ? app->scenes().SceneNameAt(index) : std::string();
    // A listed scene leaves the earlier name in place: with "Shop" listed, going from "Map" to
    // "Shop" keeps "Map".
    if (std::find(m_stopTrackingOnScene.begin(), m_stopTrackingOnScene.end(), name) == m_stopTrackingOnScene.end())
        m_lastScene = name;
}

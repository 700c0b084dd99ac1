/*
 * Looks a scene up by bare name among the build list paths of the running app.
 */
#include "framework/ext/scene/scene_manager_extensions.h"

#include "platform/core/app.h"
#include "platform/core/scene_manager.h"

bool SceneManagerExtensions::IsSceneExist(std::string_view sceneID) {
    platform::App* app = platform::App::Current();
    if (sceneID.empty() || !app) return false;
    for (const std::string& path : app->scenes().buildList()) {
        std::string_view name = path;
        if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
        // Searched after the folders are cut, so a dot in a folder name does no harm:
        // "Maps.v2/Intro" gives "Intro".
        if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
        if (name == sceneID) return true;
    }
    return false;
}

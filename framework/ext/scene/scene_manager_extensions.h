#pragma once
#include <string_view>

class SceneManagerExtensions {
public:
    // True when a scene of the current app's build list has this exact name: the part of its
    // path after the last "/" and before the last "." that follows it (the whole rest when the
    // path has no extension, as build paths here have none). False for an empty id or no app.
    static bool IsSceneExist(std::string_view sceneID);
};

#pragma once
#include <string>

// The app's scene switch, as the scenes ask for it: the next scene behind a cover, and word that
// a scene has finished setting up.
class ISceneSwitcher {
public:
    virtual ~ISceneSwitcher() = default;
    // False when the switch was refused: one is already under way, or the scene is not in the
    // build. A refused switch leaves the screen uncovered.
    virtual bool ToScene(const std::string& toScene) = 0;
    virtual void OnSceneReady() = 0;
};

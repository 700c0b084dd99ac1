#pragma once

class SceneTransitionManager;

// The loading cover the transition manager shows and hides. It reports back through the
// manager's OnShowDone and OnHideDone once its fades are complete.
class ISceneTransitionView {
public:
    virtual ~ISceneTransitionView() = default;
    // Once, from the manager's InitSystem: the cover subscribes to the manager's events here.
    virtual void InitSceneTransitionView(SceneTransitionManager&) {}
    virtual void Show(SceneTransitionManager& manager) = 0;
    virtual void Hide(SceneTransitionManager& manager) = 0;
    virtual void UpdateView(float dt) = 0;
};

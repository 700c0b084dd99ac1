#pragma once

class ISceneStarter;

// A per-scene controller, collected and driven by the scene's starter.
class ISceneController {
public:
    virtual ~ISceneController() = default;
    virtual void InitSceneController(ISceneStarter* sceneStarter) = 0;
    virtual void StartSceneController(ISceneStarter* sceneStarter) = 0;
    virtual void UpdateSceneController(float dt) = 0;
    virtual void LateUpdateSceneController(float dt) = 0;
    virtual void DestroySceneController() = 0;
};

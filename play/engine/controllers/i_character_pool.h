#pragma once

class ISceneStarter;
class ZovGameController;

// The node that parks the play scene's spare characters; the scene prepares it once its
// characters are known.
class ICharacterPool {
public:
    virtual ~ICharacterPool() = default;
    virtual void InitCharacterPool(ISceneStarter* sceneStarter, ZovGameController* controller) = 0;
};

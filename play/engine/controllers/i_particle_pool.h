#pragma once

class ISceneStarter;
class ZovGameController;

// What the play scene asks of its particle pool at set-up.
class IParticlePool {
public:
    virtual ~IParticlePool() = default;
    virtual void InitParticle(ISceneStarter* sceneStarter, ZovGameController* gameController) = 0;
};

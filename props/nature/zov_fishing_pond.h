#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/zov_component_active.h"

class SfxManager;
class ZovObject;

// The water a fishing rod pulls its catches from.
class ZovFishingPond : public ZovComponentActive {
    QLLBY_COMPONENT(ZovFishingPond)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    // Empty for an empty list: there is nothing to draw from.
    std::string GetRandomCaught() const;
    void Caught(ZovObject* caught);

    std::vector<std::string> m_possibleCaught;
    platform::Ref<platform::ParticleSystem> m_caughtParticle;

private:
    platform::Ref<SfxManager> m_sfxManager;
};

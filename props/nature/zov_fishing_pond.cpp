/*
 * Draws a random catch path from a configured list and marks a finished catch with particles and a
 * splash sound. The two steps are separate: the caller draws a path, has the object created, and
 * then hands it to Caught.
 */
#include "props/nature/zov_fishing_pond.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovFishingPond);

void ZovFishingPond::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_possibleCaught, m_caughtParticle);
}

void ZovFishingPond::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

std::string ZovFishingPond::GetRandomCaught() const {
    if (m_possibleCaught.empty()) return {};
    // Needs Range to leave out its upper bound: with three entries the index must be 0, 1 or 2.
    return m_possibleCaught[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(m_possibleCaught.size())))];
}

void ZovFishingPond::Caught(ZovObject* caught) {
    platform::ParticleSystem* particle = m_caughtParticle.Get();
    // Without a particle system the sound is skipped as well.
    if (!particle || !caught) return;
    const platform::Vector3 at = caught->node()->position();
    particle->node()->SetPosition({at.x, at.y, 0});
    particle->Play();
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("water_splash", owner ? owner->node() : node());
}

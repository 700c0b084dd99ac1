/*
 * Plants and waters a soil in one timed pour. SeedingAnimation starts the particles and the
 * PourAndWater routine, which waits kPourTime, gives the soil its seed, marks it poured and then
 * ends the effects through StopSeedingAnimation.
 */
#include "props/nature/zov_miracle_seed.h"

#include "framework/audio/sfx_data.h"
#include "framework/audio/sfx_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "props/nature/zov_soil.h"

QLLBY_REGISTER_COMPONENT(ZovMiracleSeed);

void ZovMiracleSeed::Describe(platform::Fields& f) {
    ZovSeed::Describe(f);
    QLLBY_FIELDS(f, m_baseTexture);
}

void ZovMiracleSeed::AfterInitComponent() {
    ZovSeed::AfterInitComponent();
    platform::ParticleSystem* particle = m_seedParticle.Get();
    const platform::SpriteRenderer* base = m_baseTexture.Get();
    // Tints the particles like the sprite; if either ref is unset, they keep their own colour.
    if (particle && base) particle->main().startColor = base->color();
}

void ZovMiracleSeed::SeedingAnimation(ZovSoil* soil) {
    if (platform::ParticleSystem* particle = m_seedParticle.Get()) particle->Play();
    // Ends a pour still under way, so a repeated call does not leave two routines planting.
    m_routine.Stop();
    m_routine = StartRoutine(PourAndWater(soil));
}

// Takes a Ref because the soil may go during the wait; planting is then skipped, but the effects
// are still ended.
platform::Routine ZovMiracleSeed::PourAndWater(platform::Ref<ZovSoil> soilRef) {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData(kPourSfx, true));
    co_await platform::WaitSeconds{kPourTime};
    if (ZovSoil* soil = soilRef.Get()) {
        soil->SetPlantSeed(m_seedType);
        soil->Poured();
    }
    // The routine handle goes before it stops its own routine.
    m_routine = {};
    StopSeedingAnimation();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kPourSfx);
}

// When called during the wait, this ends the routine before it plants, so the soil gets neither
// seed nor water.
void ZovMiracleSeed::StopSeedingAnimation() {
    if (platform::ParticleSystem* particle = m_seedParticle.Get()) particle->Stop();
    m_routine.Stop();
    m_routine = {};
}

/*
 * Tints a wave's splash with the colour of the water under it and plays it on request.
 */
#include "play/physics/water/zov_wave.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/unmove_collideable_data.h"

QLLBY_REGISTER_COMPONENT(ZovWave);

void ZovWave::Describe(platform::Fields& f) { f.Field("m_particleSplash", m_particleSplash); }

void ZovWave::InitWave(ZovSurfacePart* surface, bool ignoreParticle) {
    platform::ParticleSystem* splash = m_particleSplash.Get();
    const UnmoveCollideableData* record = surface ? surface->GetUnmoveCollideableData() : nullptr;
    // Without a splash, a surface or its data, nothing is coloured or played.
    if (!splash || !record) return;
    const platform::Color32 c = record->m_waterColor;
    // Channels are scaled to 0..1 and brightened without a clamp: 204 becomes 0.8 * 2.5 = 2.0.
    const float k = m_brightnessFactor;
    // The water colour's own alpha never counts: it is taken as 1, brightened like the rest.
    splash->main().startColor = platform::Color{c.r / 255.0f * k, c.g / 255.0f * k, c.b / 255.0f * k, k};
    if (!ignoreParticle) splash->Play();
}

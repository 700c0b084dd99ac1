/*
 * Plays a tile's sound and a particle effect when the tile is tapped or an object lands on it.
 * Both events turn a node into a tile with TileOf and pass the result to Play, which treats null
 * as nothing to do, so neither has to check it.
 */
#include "props/rides/zov_music_floor.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_gravityable.h"

QLLBY_REGISTER_COMPONENT(ZovMusicFloor);

void ZovMusicFloor::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_properties, m_particle);
}

void ZovMusicFloor::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

const MusicFloorProp* ZovMusicFloor::TileOf(const platform::Node* node) const {
    if (!node) return nullptr;
    // When tones are nested, list order decides and not closeness. An entry without a tone node is
    // passed over.
    for (const MusicFloorProp& tile : m_properties)
        if (platform::Node* tone = tile.m_tone.Get(); tone && node->IsChildOf(tone)) return &tile;
    return nullptr;
}

void ZovMusicFloor::OnTap(platform::Collider2D* collider) { Play(TileOf(collider ? collider->node() : nullptr)); }

void ZovMusicFloor::OnObjectLanded(IGravityable* landed) {
    ZovObject* object = landed ? landed->Owner() : nullptr;
    // The search starts at the parent, so a landed object sounds a tile only once it hangs below
    // that tile's tone node.
    Play(TileOf(object ? object->node()->parent() : nullptr));
}

void ZovMusicFloor::Play(const MusicFloorProp* tile) {
    platform::Node* tone = tile ? tile->m_tone.Get() : nullptr;
    if (!tone) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(tile->m_toneSfx, tone);
    if (platform::ParticleSystem* particle = m_particle.Get()) {
        // One particle system serves all the tiles, so it is moved to the tone before it plays.
        particle->node()->SetPosition(tone->position());
        particle->Play();
    }
}

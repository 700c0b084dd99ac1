/*
 * Cycles the flame sprites on a timer whether or not the fire is lit, and ties the particle and
 * its sound to m_isOn. Taps and loads go to ZovTapLight first, then PlayParticle applies the
 * resulting m_isOn. Only a tap that leaves the fire off adds the puff of smoke.
 */
#include "props/home/zov_fireplace.h"

#include "framework/audio/sfx_manager.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"

QLLBY_REGISTER_COMPONENT(ZovFireplace);

void ZovFireplace::Describe(platform::Fields& f) {
    ZovTapLight::Describe(f);
    QLLBY_FIELDS(f, m_spriteAnimation, m_mainSprite, m_particle);
}

std::string ZovFireplace::SoundTag() const {
    // Playing and stopping must use the same tag, and the owner's id ties it to this object.
    const ZovObject* owner = Owner();
    return owner ? owner->ObjectId : std::string();
}

void ZovFireplace::UpdateComponent(float dt) {
    ZovTapLight::UpdateComponent(dt);
    if (ctr > 0) {
        ctr -= dt;
        return;
    }
    if (m_spriteAnimation.empty()) return;
    index = (index + 1) % static_cast<int>(m_spriteAnimation.size());
    if (platform::SpriteRenderer* main = m_mainSprite.Get()) main->SetSprite(m_spriteAnimation[static_cast<size_t>(index)]);
    // Adding rather than assigning carries the overshoot into the next frame. With dt 0.04, ctr
    // runs 0.1, 0.06, 0.02, -0.02; the next call advances the sprite and sets ctr to 0.08.
    ctr += kFrameTime;
}

void ZovFireplace::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapLight::OnTap(pressedCol2D);
    PlayParticle(m_isOn);
    platform::ParticleSystem* fire = m_particle.Get();
    if (!fire || m_isOn) return;
    ZovGameController* game = GameController();
    auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr;
    if (!pool) return;
    platform::Node* at = fire->node();
    // The local position goes with at->parent() below, so both describe the same space.
    const platform::Vector3 p = at->localPosition();
    pool->PlayParticle(kOutParticle, platform::Vector2(p.x, p.y), at->parent());
}

void ZovFireplace::PlayParticle(bool value) {
    platform::ParticleSystem* fire = m_particle.Get();
    if (!fire) return;
    SfxManager* sfx = m_sfxManager.Get();
    const ZovObject* owner = Owner();
    platform::Node* root = owner ? owner->node() : nullptr;
    if (value) {
        // Stopping first keeps a load or a second lighting from layering another copy of the
        // sound.
        if (sfx) sfx->StopAudioByTag(SoundTag(), root);
        if (sfx) sfx->PlaySound(kFireSfx, root, -1, 0, false, 0, SoundTag());
        fire->Play();
    } else {
        if (sfx) sfx->StopAudioByTag(SoundTag(), root);
        fire->Stop();
    }
}

void ZovFireplace::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovTapLight::ComponentJsonRead(jsonData, serializer);
    PlayParticle(m_isOn);
}

/*
 * Switches a water jet and its wheel on and off by tapping. OnTap flips m_isPlaying, and Play or
 * Stop brings sounds and particles in line with it. UpdateComponent reads the same flag each frame
 * to speed the wheel up or let it run down. LoadState restores just the flag, so it has to run
 * before OnStartGame, which applies it.
 */
#include "props/nature/zov_tap_water_cannon.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovTapWaterCannon);

void ZovTapWaterCannon::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tapAreas, m_particlesToEmit, m_wheel, m_particleSfx, m_otherSfx, m_usingSfxTrans, m_maxRPS,
                 m_rpsIncrement);
}

void ZovTapWaterCannon::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

// Play and Stop must name the same source, or Stop would not match the sound that Play started.
platform::Node* ZovTapWaterCannon::SfxSource() const {
    if (!m_usingSfxTrans) return nullptr;
    ZovObject* owner = Owner();
    return owner ? owner->node() : node();
}

void ZovTapWaterCannon::OnStartGame() {
    if (m_isPlaying)
        Play(false);
    else
        Stop();
}

void ZovTapWaterCannon::OnTap(platform::Collider2D* pressedCol2D) {
    if (!pressedCol2D) return;
    // Taps on colliders outside m_tapAreas are ignored, and so are areas that no longer exist.
    const bool mine = std::any_of(m_tapAreas.begin(), m_tapAreas.end(), [&](const platform::Ref<ZovTapArea>& area) {
        return area && area->Collider2D() == pressedCol2D;
    });
    if (!mine) return;
    m_isPlaying = !m_isPlaying;
    if (m_isPlaying)
        Play(true);
    else
        Stop();
}

void ZovTapWaterCannon::Play(bool withStartSfx) {
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound(m_particleSfx, SfxSource());
        if (withStartSfx)
            for (const SfxData& other : m_otherSfx) sfx->PlaySound(other, SfxSource());
    }
    for (const auto& particle : m_particlesToEmit)
        if (platform::ParticleSystem* p = particle.Get()) p->Play();
}

void ZovTapWaterCannon::Stop() {
    // Stopped where Play started it, so another cannon's jet plays on.
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(m_particleSfx.m_sfxName, SfxSource());
    for (const auto& particle : m_particlesToEmit)
        if (platform::ParticleSystem* p = particle.Get()) p->Stop();
}

void ZovTapWaterCannon::UpdateComponent(float dt) {
    platform::Node* wheel = m_wheel.Get();
    if (!wheel) return;
    // The sign of m_maxRPS sets the direction and the increment counts by size alone. With a
    // maximum of -2 and an increment of 0.5, the wheel goes from rest to -2 in 4 s.
    const float dir = m_maxRPS < 0 ? -1.0f : 1.0f;
    const float step = std::abs(m_rpsIncrement) * dt;
    if (m_isPlaying) {
        if (std::abs(m_currentRps) < std::abs(m_maxRPS)) {
            m_currentRps += step * dir;
            // The last step may overshoot, so the speed is pinned to the maximum.
            if (std::abs(m_currentRps) > std::abs(m_maxRPS)) m_currentRps = m_maxRPS;
        }
    } else if (m_currentRps != 0) {
        const float a = step * dir;
        // A step larger than the remaining speed would reverse the wheel: at 0.03 with a step of
        // 0.05 it stops instead.
        if (std::abs(m_currentRps) - std::abs(a) < 0)
            m_currentRps = 0;
        else
            m_currentRps -= a;
    }
    platform::Vector3 angles = wheel->localEulerAngles();
    // Turns per second become degrees for this frame: 2 turns over 0.02 s add 14.4 degrees.
    angles.z += m_currentRps * 360 * dt;
    wheel->SetLocalEulerAngles(angles);
}

ZovTapWaterCannonSaveModel ZovTapWaterCannon::SaveState(ObjectData*, bool) { return {m_isPlaying ? 1 : 0}; }

void ZovTapWaterCannon::LoadState(const ZovTapWaterCannonSaveModel& model) { m_isPlaying = model.m_isPlaying == 1; }

/*
 * Runs a hand-held grinder as two loosely joined halves. Drag start and end switch the motor, and
 * UpdateComponent turns that into a blade speed that climbs, decays and finally switches the
 * component off. Separately, collider events on scratch places start and stop the sparks and the
 * scratch's own cleaning. The scratch reports back through a callback when it is done, which ends
 * the sparks.
 */
#include "props/home/zov_grinder_clean.h"

#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/home_services.h"
#include "props/home/zov_car_scratch.h"

QLLBY_REGISTER_COMPONENT(ZovGrinderClean);

void ZovGrinderClean::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_particle, m_blade, m_bladeOn, m_bladeOff, m_maxRPS, m_defaultStartRPS, m_rpsIncrement,
                 m_grinderSfxName);
}

void ZovGrinderClean::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

// Without a particle system nothing happens, sound included. isPlaySfx only decides whether
// starting makes a sound; stopping ends the sound whatever its value.
void ZovGrinderClean::SetParticleActive(bool statement, bool isPlaySfx) {
    platform::ParticleSystem* sparks = m_particle.Get();
    if (!sparks) return;
    SfxManager* sfx = m_sfxManager.Get();
    // A second scratch entered while the sparks play stops them, as a toggle.
    if (!statement || sparks->isPlaying()) {
        if (sfx) sfx->StopAudioByName(kSparksSfx, nullptr, false, 0);
        sparks->Stop();
        return;
    }
    if (isPlaySfx && sfx) sfx->PlaySound(SfxData(kSparksSfx, -1));
    sparks->Play();
}

// Only places whose part name starts with the scratch prefix count, and a scratch that is already
// clean raises no sparks.
void ZovGrinderClean::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    if (!home::PartName(place).starts_with(ZovCarScratch::kPlacePrefix)) return;
    auto* scratch = home::ComponentOf<ZovCarScratch>(home::OwnerOf(place));
    if (!scratch || scratch->IsClean()) return;
    SetParticleActive(true, true);
    // The callback is set before Clean is called, so it is in place by the time cleaning can
    // finish. It holds a Ref and looks the grinder up again, because the scratch may keep the
    // callback longer than the grinder exists.
    scratch->SetOnDoneClean([self = platform::Ref<ZovGrinderClean>(this)] {
        if (ZovGrinderClean* grinder = self.Get()) grinder->SetParticleActive(false, true);
    });
    scratch->Clean();
}

// Leaving a scratch place stops the sparks first, even if its owner has no ZovCarScratch, and then
// halts the cleaning.
void ZovGrinderClean::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    if (!home::PartName(place).starts_with(ZovCarScratch::kPlacePrefix)) return;
    SetParticleActive(false, true);
    if (auto* scratch = home::ComponentOf<ZovCarScratch>(home::OwnerOf(place))) scratch->StopClean();
}

void ZovGrinderClean::ShowBlade(const std::shared_ptr<platform::Sprite>& sprite) {
    if (platform::SpriteRenderer* blade = m_blade.Get(); blade && sprite) blade->SetSprite(sprite);
}

void ZovGrinderClean::GrinderOn() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData(m_grinderSfxName, -1));
    m_isOn = true;
    m_isDrag = true;
    ShowBlade(m_bladeOn);
}

// m_isOn is left set on purpose: UpdateComponent still has to run the blade down and clears the
// flag itself at zero. Halving the speed gives an immediate drop, for example from 20 to 10,
// before the gradual decay.
void ZovGrinderClean::GrinderOff() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(m_grinderSfxName, nullptr, false, 0);
    m_isDrag = false;
    ShowBlade(m_bladeOff);
    m_currentRPS /= 2;
}

void ZovGrinderClean::UpdateComponent(float dt) {
    if (!m_isOn) return;
    const float s = m_maxRPS >= 0 ? 1.0f : -1.0f;
    const float step = std::abs(m_rpsIncrement) * s * dt;
    if (m_isDrag) {
        // Lifts a slow blade to the starting speed at once. With the default 5, a blade at rest or
        // at 2 jumps to 5, while one caught again at 12 carries on from 12.
        if (std::abs(m_currentRPS) < std::abs(m_defaultStartRPS)) m_currentRPS = std::abs(m_defaultStartRPS);
        m_currentRPS += step;
        if (std::abs(m_currentRPS) > std::abs(m_maxRPS)) m_currentRPS = m_maxRPS;
    } else if (m_currentRPS != 0) {
        // A step larger than what is left would carry the speed past zero, so it lands on exactly
        // 0, which the test below relies on.
        if (std::abs(step) > std::abs(m_currentRPS))
            m_currentRPS = 0;
        else
            m_currentRPS -= step;
    }
    // Also covers a grinder released before its first update: the speed is still 0, so it switches
    // off without turning.
    if (m_currentRPS == 0) {
        m_isOn = false;
        return;
    }
    if (platform::SpriteRenderer* blade = m_blade.Get(); blade && blade->node()) {
        platform::Node* n = blade->node();
        platform::Vector3 angles = n->localEulerAngles();
        // Speed is in turns per second, so 5 at a dt of 0.02 turns the blade by 36 degrees.
        angles.z -= 360 * m_currentRPS * dt;
        n->SetLocalEulerAngles(angles);
    }
}

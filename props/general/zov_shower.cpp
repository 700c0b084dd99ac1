/*
 * Toggles a particle effect and its sound on a tap. PlayParticle flips m_isON and sets up a scale
 * change, which UpdateComponent then runs. The callbacks of that change resize the particle node
 * and stop the particles once they have shrunk. Loading a saved "on" state goes through the same
 * toggle, so the sound and the growth play then too.
 */
#include "props/general/zov_shower.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovShower);

void ZovShower::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_initialScale);
}

void ZovShower::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (ZovObject* owner = Owner()) m_showerParticle = owner->node()->GetComponentInChildren<platform::ParticleSystem>(true);
}

void ZovShower::PlayParticle() {
    // Drops a change that is still running, so its end callback can no longer act on the new
    // state.
    m_scaler.reset();
    m_isON = !m_isON;
    ZovObject* owner = Owner();
    // Tagged with the object's name, so that turning one shower off leaves the others running.
    const std::string tag = owner ? owner->ObjectId : std::string();
    SfxManager* sfx = m_sfxManager.Get();
    platform::ParticleSystem* water = m_showerParticle.Get();
    if (!m_isON) {
        m_scaler = std::make_unique<InterpolationVec2>(platform::Vector2(1, 1), m_initialScale, kScaleTime);
        // Only the sound is stopped here; the particles go on while they shrink and are stopped in
        // OnDone.
        if (sfx && owner) sfx->StopAudioByTag(tag, owner->node(), true, 0.5f);
    } else {
        m_scaler = std::make_unique<InterpolationVec2>(m_initialScale, platform::Vector2(1, 1), kScaleTime);
        if (water) water->Play();
        if (sfx) sfx->PlaySound(kSfx, owner ? owner->node() : nullptr, -1, 0.05f, true, 0, tag);
    }
    m_scaler->OnLerp = [this](platform::Vector2 s) {
        if (platform::ParticleSystem* p = m_showerParticle.Get()) {
            platform::Node* n = p->node();
            // The interpolation covers x and y, so z is carried over from the node.
            n->SetLocalScale({s.x, s.y, n->localScale().z});
        }
    };
    m_scaler->OnDone = [this] {
        // The callback is set for both directions, so the flag is tested to keep the water running
        // after it has grown.
        if (!m_isON)
            if (platform::ParticleSystem* p = m_showerParticle.Get()) p->Stop();
    };
}

void ZovShower::UpdateComponent(float dt) {
    // Dropped here rather than from its own end call, which is still running then.
    if (m_scaler && !m_scaler->Run(dt)) m_scaler.reset();
}

void ZovShower::OnTap(platform::Collider2D*) {
    if (IsActive()) PlayParticle();
}

ZovShowerSaveModel ZovShower::SaveState(ObjectData*, bool) { return {m_isON ? 1 : 0}; }

void ZovShower::LoadState(const ZovShowerSaveModel& model) {
    // PlayParticle toggles, so this relies on the shower still being off, as it is when newly
    // made.
    if (model.m_isOn == 1) PlayParticle();
}

/*
 * Runs a fan in one of two modes, chosen by m_isUsingSprite: a timer steps through sprites, or a
 * speed that ramps up and down turns a node. Taps, trashing and loading all go through SetOn,
 * which handles the sound and sets up the motion. UpdateComponent then carries that motion on.
 * Switching off halts the sprites at once, while the blades keep turning until their speed reaches
 * zero.
 */
#include "props/general/zov_fan.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovFan);

void ZovFan::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_fan, m_isUsingSprite, m_sprites, m_fanSprite);
}

void ZovFan::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (m_isUsingSprite) {
        m_currentSprite = 0;
        ShowSprite();
    }
    // The blades stay still here, because switching off does not set m_isAnimating.
    SetOn(false, true);
}

std::string ZovFan::LoopTag() const {
    const ZovObject* owner = Owner();
    return owner ? owner->ObjectId : std::string();
}

void ZovFan::SetOn(bool isOn, bool playTapSfx) {
    m_isOn = isOn;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) {
        if (isOn && playTapSfx) sfx->PlaySound("tap_fan");
        if (isOn)
            sfx->PlaySound("fan", owner ? owner->node() : nullptr, -1, 0, false, 0, LoopTag());
        else if (owner)
            sfx->StopAudioByTag(LoopTag(), owner->node());
    }
    if (m_isUsingSprite) {
        if (isOn)
            m_timer.emplace(kFrameTime);
        else
            m_timer.reset();
        return;
    }
    if (isOn) {
        m_isAnimating = true;
        m_isInc = true;
        m_rotationSpeed = kStartSpeed;
        m_speedInc = kSpeedUp;
    } else {
        // m_isAnimating is left as it is, so UpdateComponent keeps turning the blades while the
        // speed falls.
        m_isInc = false;
        m_speedInc = kSlowDown;
    }
}

void ZovFan::ShowSprite() {
    platform::SpriteRenderer* renderer = m_fanSprite.Get();
    if (!renderer || m_currentSprite < 0 || m_currentSprite >= static_cast<int>(m_sprites.size())) return;
    renderer->SetSprite(m_sprites[static_cast<size_t>(m_currentSprite)]);
}

void ZovFan::UpdateComponent(float dt) {
    if (m_isUsingSprite) {
        // While UpdateTimer returns true the current sprite stays. Otherwise one step is taken:
        // with 3 sprites the index runs 0, 1, 2, 0.
        if (!m_timer || m_timer->UpdateTimer(dt)) return;
        ++m_currentSprite;
        if (m_currentSprite >= static_cast<int>(m_sprites.size())) m_currentSprite = 0;
        ShowSprite();
        m_timer.emplace(kFrameTime);
        return;
    }
    if (!m_isAnimating) return;
    // This frame turns by the speed before the step. From 50 the speed reaches 2000 after 195
    // frames. From 2000 it is down to 0 after 67: 66 steps leave 20, and the next gives -10, which
    // is clamped.
    const float speed = m_rotationSpeed;
    // The steps are per frame, as the fan was tuned at a fixed frame rate.
    m_rotationSpeed += m_speedInc;
    if (m_isInc) {
        m_rotationSpeed = std::min(m_rotationSpeed, kMaxSpeed);
    } else if (m_rotationSpeed <= 0) {
        m_rotationSpeed = 0;
        m_isAnimating = false;
    }
    if (platform::Node* blades = m_fan.Get()) blades->SetLocalRotationZ(blades->localRotationZ() + speed * dt);
}

void ZovFan::OnTap(platform::Collider2D*) {
    if (IsActive()) SetOn(!m_isOn, true);
}

void ZovFan::OnItemTrashed(ZovObject* item) {
    if (item && item == Owner()) SetOn(false, true);
}

ZovFanSaveModel ZovFan::SaveState(ObjectData*, bool) { return {m_isOn ? 1 : 0}; }

// Loading makes no tap sound, but a fan saved as on starts its loop sound again.
void ZovFan::LoadState(const ZovFanSaveModel& model) { SetOn(model.m_isOn != 0, false); }

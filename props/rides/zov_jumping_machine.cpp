/*
 * Runs a gauge that taps raise and idle time drains, and starts a show when it reaches 100
 * percent. OnTap starts Fill, which moves the bar first and adds the gain to m_gaugePercent at the
 * end, while UpdateComponent drains that value and redraws the bar. m_pressableCtr holds back taps
 * and the drain for about as long as a fill lasts, and m_jackpot does so for the whole of
 * JackpotShow, which ends by emptying the gauge.
 */
#include "props/rides/zov_jumping_machine.h"

#include <algorithm>
#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"

QLLBY_REGISTER_COMPONENT(ZovJumpingMachine);

void ZovJumpingMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_gaugeBar, m_winParticle);
}

void ZovJumpingMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (platform::SpriteRenderer* bar = m_gaugeBar.Get()) {
        m_barHeight = bar->localBounds().size().y;
        // An empty bar rests 0.8 of its height below the local origin and a full one sits on the
        // origin: a sprite 2 units high goes from y = -1.6 to 0.
        m_basePosition = {0, -0.8f * m_barHeight};
        PlaceGauge(0);
    }
    m_gaugePercent = 0;
}

void ZovJumpingMachine::PlaceGauge(float fraction) {
    platform::SpriteRenderer* bar = m_gaugeBar.Get();
    if (!bar) return;
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    platform::Node* n = bar->node();
    n->SetLocalPosition({m_basePosition.x * (1 - t), m_basePosition.y * (1 - t), n->localPosition().z});
}

void ZovJumpingMachine::OnTap(platform::Collider2D*) {
    if (m_pressableCtr > 0 || m_jackpot) return;
    ZovObject* owner = Owner();
    if (!owner) return;
    owner->Tweener().StopTween("tw_spring");
    owner->Tweener().PlayTween("tw_spring", {});
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound("punch");
        sfx->PlaySound("boing", nullptr, 1, 0.1f);
    }
    m_pressableCtr = kPressTime;
    // Two fills at once would both move the bar and add their gain, so an earlier one ends here.
    StopRoutine(m_fill);
    m_fill = StartRoutine(Fill());
}

platform::Routine ZovJumpingMachine::Fill() {
    float progress = 0;
    while (progress < 1) {
        co_await platform::NextFrame{};
        progress = std::min(1.0f, progress + platform::Time::deltaTime() / kPressTime);
        PlaceGauge((m_gaugePercent + m_gaugeAddPerTap * progress) / 100);
    }
    // The clamp makes the last tap land on exactly 100: from 95 a gain of 10 gives 100, and the
    // show follows.
    m_gaugePercent = std::clamp(m_gaugePercent + m_gaugeAddPerTap, 0.0f, 100.0f);
    if (m_gaugePercent < 100) co_return;
    co_await JackpotShow();
}

platform::Routine ZovJumpingMachine::JackpotShow() {
    if (platform::ParticleSystem* win = m_winParticle.Get()) win->Play();
    // From here UpdateComponent no longer drains or places the gauge and OnTap ignores taps, so
    // this routine alone moves the bar.
    m_jackpot = true;
    ZovObject* owner = Owner();
    platform::Node* root = owner ? owner->node() : node();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("jackpot_hit", root);
    platform::Ref<ZovJumpingMachine> self(this);
    m_tweensEnded = 0;
    owner->Tweener().PlayTween("tw_jackpot", [self] {
        if (ZovJumpingMachine* machine = self.Get()) ++machine->m_tweensEnded;
    });
    co_await platform::WaitUntil{[this] { return m_tweensEnded > 0; }};
    // Without this reset the end of tw_jackpot would count as one of the six lamps awaited below.
    m_tweensEnded = 0;
    for (int i = 1; i <= m_lightLine; ++i) {
        owner->Tweener().PlayTween("tw_lighton" + std::to_string(i), [self] {
            if (ZovJumpingMachine* machine = self.Get()) ++machine->m_tweensEnded;
        });
        if (i < m_lightLine) co_await platform::WaitSeconds{0.2};
    }
    co_await platform::WaitUntil{[this] { return m_tweensEnded >= m_lightLine; }};
    co_await platform::WaitSeconds{0.2};
    float full = 1;
    while (full > 0) {
        co_await platform::NextFrame{};
        // The bar drops from full to empty in a quarter of a second.
        full = std::max(0.0f, full - 4 * platform::Time::deltaTime());
        PlaceGauge(full);
    }
    m_gaugePercent = 0;
    m_jackpot = false;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName("jackpot_hit", root);
    if (platform::ParticleSystem* win = m_winParticle.Get()) win->Stop();
}

void ZovJumpingMachine::UpdateComponent(float dt) {
    // A lower count than at the last update means particles have died. That plays one explosion
    // however many went, so 12 to 9 gives a single sound. It comes before the jackpot return
    // because the particles play during the show.
    if (platform::ParticleSystem* win = m_winParticle.Get()) {
        const int count = win->particleCount();
        if (count < m_lastParticleCount)
            if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_explosionSfxName, Owner() ? Owner()->node() : node());
        m_lastParticleCount = count;
    }
    if (m_jackpot) return;
    // The drain takes no more than is left: with 1 percent remaining and dt 0.1 it removes 1, not
    // 1.5.
    if (m_pressableCtr > 0)
        m_pressableCtr -= dt;
    else
        m_gaugePercent -= std::min(m_gaugePercent, m_gaugeLostPerSecond * dt);
    PlaceGauge(m_gaugePercent / 100);
}

/*
 * Keeps an on/off state and shows it as the alpha of a set of sprites. SetOn is the one way to
 * change it: taps, set-up and outside callers all go through it. It either applies the alpha and
 * tells listeners at once, or starts a fade that UpdateComponent runs and reports when it ends.
 */
#include "props/general/puzzles/zov_button_light.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/render/sprite_renderer_extensions.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "tween/easing/interpolation_float.h"

QLLBY_REGISTER_COMPONENT(ZovButtonLight);

ZovButtonLight::ZovButtonLight() = default;
ZovButtonLight::~ZovButtonLight() = default;

void ZovButtonLight::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sprites, m_tapSfx);
}

void ZovButtonLight::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    SetOn(false, false, false);
}

void ZovButtonLight::SetAlpha(float alpha) {
    for (const auto& s : m_sprites)
        if (platform::SpriteRenderer* sprite = s.Get()) SpriteRendererExtensions::SetAlpha(sprite, alpha);
}

void ZovButtonLight::SetOn(bool isOn, bool withAnimation, bool playSfx) {
    // The state changes before any fade, so IsOn already gives the new value while the sprites are
    // still changing.
    m_isOn = isOn;
    if (playSfx && !m_tapSfx.empty())
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_tapSfx);
    if (withAnimation) {
        // A new fade replaces a running one, whose OnTurned is then not sent, and starts from full
        // or zero alpha whatever is showing.
        m_interFade = isOn ? std::make_unique<InterpolationFloat>(0.0f, 1.0f, kFadeOnSeconds)
                           : std::make_unique<InterpolationFloat>(1.0f, 0.0f, kFadeOffSeconds);
        m_interFade->OnLerp = [this](float a) { SetAlpha(a); };
        return;
    }
    m_interFade.reset();
    SetAlpha(isOn ? 1.0f : 0.0f);
    OnTurned.Invoke(this);
}

void ZovButtonLight::UpdateComponent(float dt) {
    InterpolationFloat* fade = m_interFade.get();
    if (!fade) return;
    fade->Run(dt);
    // Listeners may switch the button again; only the fade that just ended is dropped.
    if (fade != m_interFade.get() || fade->IsRunning()) return;
    // Dropped before the listeners are told, so that a fade started by one of them is kept.
    m_interFade.reset();
    OnTurned.Invoke(this);
}

void ZovButtonLight::OnTap(platform::Collider2D*) {
    // The active flag stops taps only; SetOn still works on an inactive button.
    if (IsActive()) SetOn(!m_isOn, false, true);
}

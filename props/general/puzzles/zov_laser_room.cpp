/*
 * Runs the lasers and alarm light of a room that a code arms or disarms. ReadCombination starts a
 * fading routine for each laser, broadcasts on or off and sets the alarm. While the alarm is on,
 * UpdateComponent drives a fade whose end starts the opposite one, so the light blinks until
 * m_interFade is dropped. m_alarmOn is the state that is saved; m_lightModeOn tells which way the
 * light is fading.
 */
#include "props/general/puzzles/zov_laser_room.h"

#include <algorithm>
#include <charconv>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/render/sprite_renderer_extensions.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/events/base_sender_ev.h"
#include "tween/easing/interpolation_float.h"

QLLBY_REGISTER_COMPONENT(ZovLaserRoom);

ZovLaserRoom::ZovLaserRoom() = default;
ZovLaserRoom::~ZovLaserRoom() = default;

void ZovLaserRoom::Describe(platform::Fields& f) {
    ZovCombinationReader::Describe(f);
    QLLBY_FIELDS(f, m_lasers, m_alarmLight);
}

void ZovLaserRoom::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Armed without the alarm's first sound: a room saved disarmed loads silent.
    m_alarmOn = true;
    m_lightModeOn = false;
    SetLightAlpha(0);
    ToggleLight(true, false);
}

void ZovLaserRoom::SetLightAlpha(float alpha) {
    if (platform::SpriteRenderer* light = m_alarmLight.Get()) SpriteRendererExtensions::SetAlpha(light, alpha);
}

void ZovLaserRoom::SetAlarm(bool isAlarmOn, bool playSfxCorrect) {
    // Makes repeated calls harmless: ReadCombination calls this once per laser, but the sounds and
    // the restart of the light come only with a real change.
    if (isAlarmOn == m_alarmOn) return;
    m_alarmOn = isAlarmOn;
    m_lightModeOn = false;
    SetLightAlpha(0);
    if (isAlarmOn) return ToggleLight(true, true);
    if (playSfxCorrect)
        if (SfxManager* sfx = m_sfxManager.Get()) {
            sfx->PlaySound(kCorrectSfx);
            sfx->PlaySound(kClingSfx, nullptr, 1, 0.1f);
        }
    // UpdateComponent does nothing without a fade, so this is what ends the blinking.
    m_interFade.reset();
}

void ZovLaserRoom::ToggleLight(bool lightModeOn, bool withSound) {
    m_lightModeOn = lightModeOn;
    // The alarm sounds as the light begins to brighten and not as it dims, so once per blink.
    if (lightModeOn && withSound)
        if (SfxManager* sfx = m_sfxManager.Get()) {
            platform::SpriteRenderer* light = m_alarmLight.Get();
            sfx->PlaySound(kAlarmSfx, light ? light->node() : nullptr);
        }
    m_interFade = lightModeOn ? std::make_unique<InterpolationFloat>(0.0f, 1.0f, kAlarmFadeSeconds)
                              : std::make_unique<InterpolationFloat>(1.0f, 0.0f, kAlarmFadeSeconds);
    // The fade belongs to this object and cannot outlive it, so capturing this is enough.
    m_interFade->OnLerp = [this](float a) { SetLightAlpha(a); };
}

void ZovLaserRoom::UpdateComponent(float dt) {
    InterpolationFloat* fade = m_interFade.get();
    if (!fade) return;
    fade->Run(dt);
    // The pointers are compared first: if the fade was replaced or dropped during Run, the old
    // pointer may no longer be used.
    if (fade == m_interFade.get() && !fade->IsRunning()) ToggleLight(!m_lightModeOn, true);
}

void ZovLaserRoom::Broadcast(bool on) {
    BaseSenderEv ev(on ? "ev_on" : "ev_off");
    BroadcastEvent(ev);
}

void ZovLaserRoom::ReadCombination(bool value) {
    m_lightModeOn = !value;
    // Transitions of an earlier code may still be waiting or fading; left running, they would pull
    // the same laser towards another alpha.
    for (platform::RoutineHandle& handle : m_laserRoutines) StopRoutine(handle);
    m_laserRoutines.clear();
    for (size_t i = 0; i < m_lasers.size(); ++i) {
        // Laser i waits i * 0.25 seconds, so the third one, with i = 2, starts after 0.5 seconds.
        m_laserRoutines.push_back(
            StartRoutine(LaserTransition(m_lasers[i], value ? 0.0f : 1.0f, static_cast<float>(i) * kLaserDelaySeconds)));
        Broadcast(!value);
        SetAlarm(!value, true);
    }
}

platform::Routine ZovLaserRoom::LaserTransition(platform::Ref<platform::SpriteRenderer> laser, float alpha,
                                                float delay) {
    if (delay > 0) co_await platform::WaitSeconds{delay};
    for (;;) {
        // Looked up again after every wait, because the renderer may be gone by then.
        platform::SpriteRenderer* renderer = laser.Get();
        if (!renderer) co_return;
        const float now = renderer->color().a;
        if (now == alpha) co_return;
        const float step = kLaserSpeed * platform::Time::deltaTime();
        // min and max stop exactly at the target, so the equality test below can end the routine.
        // From 1 to 0 at 2 per second takes half a second.
        const float next = std::clamp(now < alpha ? std::min(now + step, alpha) : std::max(now - step, alpha), 0.0f, 1.0f);
        SpriteRendererExtensions::SetAlpha(renderer, next);
        if (next == alpha) co_return;
        co_await platform::NextFrame{};
    }
}

std::string ZovLaserRoom::ComponentSave(IDataSerializer*, ObjectData*, bool isEditorSave) {
    // The || binds tighter than the ?:, so an editor save gives "1" whatever the alarm's state.
    return isEditorSave || m_alarmOn ? "1" : "0";
}

void ZovLaserRoom::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovCombinationReader::ComponentJsonRead(jsonData, serializer);
    int value = 0;
    const char* end = jsonData.data() + jsonData.size();
    // Only text that is a number to its last character counts: "0" disarms, while "0x" or empty
    // text leaves the alarm as it was.
    if (const auto [ptr, ec] = std::from_chars(jsonData.data(), end, value); ec == std::errc() && ptr == end &&
                                                                             !jsonData.empty())
        m_alarmOn = value != 0;
    for (const auto& l : m_lasers) {
        // A loaded laser takes its final alpha at once, with no routine and no delay.
        if (platform::SpriteRenderer* laser = l.Get()) SpriteRendererExtensions::SetAlpha(laser, m_alarmOn ? 1.0f : 0.0f);
        Broadcast(m_alarmOn);
        if (m_alarmOn) continue;
        SetAlarm(false, false);
        // m_alarmOn is already false here, so SetAlarm returns at its first line and the fade
        // begun at set-up has to be dropped separately.
        m_interFade.reset();
        // As dark as set-up left it, also when a frame of blinking ran before the read.
        SetLightAlpha(0);
    }
}

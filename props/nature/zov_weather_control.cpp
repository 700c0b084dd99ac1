/*
 * Switches between authored weathers in two stages. ChangeWeather picks the entry and stops the
 * old tweens, then PlayCurrent hides every weather's nodes and particles and plays the reset
 * tween. Only when that tween calls back does ShowCurrent set the colours and start the new
 * weather. Startup, loading and outside callers all go through ChangeWeather.
 */
#include "props/nature/zov_weather_control.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovWeatherControl);

namespace {
template <class T>
void AddOnce(std::vector<platform::Ref<T>>& all, const platform::Ref<T>& item) {
    // Weathers may share a node or effect; it is listed once, and empty references are left out.
    if (item && std::find(all.begin(), all.end(), item) == all.end()) all.push_back(item);
}
}  // namespace

void ZovWeatherControl::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_defaultWeatherID, m_sky, m_vibranceObjects, m_weatherData);
}

void ZovWeatherControl::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Cleared first so that a repeated init does not keep entries from an earlier one.
    m_allWeatherObjects.clear();
    m_allWeatherParticles.clear();
    for (WeatherData& weather : m_weatherData) {
        weather.InitSound(m_sfxManager.Get());
        for (const auto& node : weather.m_weatherObjects) AddOnce(m_allWeatherObjects, node);
        for (const auto& particle : weather.m_weatherParticles) AddOnce(m_allWeatherParticles, particle);
    }
    // Comes last because the change walks the two lists just filled. The default weather starts
    // without the sound.
    ChangeWeather(m_defaultWeatherID, false);
}

const WeatherData* ZovWeatherControl::Find(const std::string& id) const {
    for (const WeatherData& weather : m_weatherData)
        if (weather.m_weatherID == id) return &weather;
    return nullptr;
}

void ZovWeatherControl::ChangeWeather(const std::string& id, bool useSound) {
    ZovObject* owner = Owner();
    // Has to happen before m_currentWeather is replaced, because the tween names are read from the
    // outgoing weather.
    if (owner && m_currentWeather) {
        owner->Tweener().StopTween(m_currentWeather->m_tweenShowWeather);
        // A reset still running would otherwise show the weather it was started for.
        owner->Tweener().StopTween(m_currentWeather->m_tweenResetWeather);
    }
    const WeatherData* weather = Find(id);
    // An unknown id falls back to the default. If that is not found either, the pointer is null
    // and PlayCurrent only hides everything.
    m_currentWeather = weather ? weather : Find(m_defaultWeatherID);
    if (useSound)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kChangeSfx, owner ? owner->node() : nullptr);
    PlayCurrent();
}

void ZovWeatherControl::PlayCurrent() {
    for (const auto& node : m_allWeatherObjects)
        if (platform::Node* n = node.Get()) n->SetActive(false);
    for (const auto& particle : m_allWeatherParticles)
        if (platform::ParticleSystem* p = particle.Get()) p->Stop();
    ZovObject* owner = Owner();
    const WeatherData* weather = m_currentWeather;
    if (!owner || !weather) return;
    platform::Ref<ZovWeatherControl> self(this);
    owner->Tweener().PlayTween(weather->m_tweenResetWeather, [self, weather] {
        ZovWeatherControl* control = self.Get();
        // The weather may have changed while the reset tween ran; a callback for an older one must
        // not show anything.
        if (control && control->m_currentWeather == weather) control->ShowCurrent();
    });
}

void ZovWeatherControl::ShowCurrent() {
    // Needs a current weather; the callback above calls it only when the pointer matches its own
    // non-null weather.
    const WeatherData& weather = *m_currentWeather;
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween(weather.m_tweenShowWeather, {});
    if (platform::SpriteRenderer* sky = m_sky.Get()) sky->SetColor(weather.m_skyColor);
    for (const auto& sprite : m_vibranceObjects)
        if (platform::SpriteRenderer* s = sprite.Get()) s->SetColor(weather.m_vibranceColor);
    weather.PlayWeather();
}

ZovWeatherControlSaveModel ZovWeatherControl::SaveState(ObjectData*, bool) {
    // With no current weather the default id is saved, so loading has an id to look up.
    return {m_currentWeather ? m_currentWeather->m_weatherID : m_defaultWeatherID};
}

void ZovWeatherControl::LoadState(const ZovWeatherControlSaveModel& model) { ChangeWeather(model.m_weatherID, false); }

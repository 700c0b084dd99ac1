/*
 * Declares the component that owns the list of weathers and shows one at a time. Weathers are
 * chosen by id, and the id alone is saved, so colours and effects come from the authored data
 * again after loading.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"
#include "props/nature/weather_data.h"

namespace platform {
class SpriteRenderer;
}

struct ZovWeatherControlSaveModel {
    std::string m_weatherID;
    void Describe(platform::Fields& f) { f.Field("m_weatherID", m_weatherID); }
};

// Switches the scene between authored weathers: sky and vibrance colours, nodes and effects.
class ZovWeatherControl : public ZovSavedState<ZovWeatherControlSaveModel> {
    QLLBY_COMPONENT(ZovWeatherControl)

public:
    static constexpr const char* kChangeSfx = "toy_sound_magical";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void ChangeWeather(const std::string& id, bool useSound);
    const WeatherData* CurrentWeather() const { return m_currentWeather; }

    std::string m_defaultWeatherID;
    platform::Ref<platform::SpriteRenderer> m_sky;
    std::vector<platform::Ref<platform::SpriteRenderer>> m_vibranceObjects;
    // Must not be resized or reordered once a weather is chosen, because m_currentWeather points
    // into it.
    std::vector<WeatherData> m_weatherData;

protected:
    ZovWeatherControlSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovWeatherControlSaveModel& model) override;

private:
    const WeatherData* Find(const std::string& id) const;
    void PlayCurrent();
    void ShowCurrent();

    // Union of the nodes and, below, the particles of all weathers, so a change can clear them
    // without knowing which weather was on.
    std::vector<platform::Ref<platform::Node>> m_allWeatherObjects;
    std::vector<platform::Ref<platform::ParticleSystem>> m_allWeatherParticles;
    const WeatherData* m_currentWeather = nullptr;
    platform::Ref<SfxManager> m_sfxManager;
};

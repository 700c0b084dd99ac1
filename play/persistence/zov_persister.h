#pragma once
#include <cstdint>
#include <string>

#include "framework/persistence/i_persister.h"
#include "platform/core/behaviour.h"
#include "play/persistence/zov_persister_data.h"

// The app-wide persister of the settings tied to no location ("zovdata.txt": the two volumes and
// the counter that names objects created during play), and the values the scene changes hand on
// while the app runs.
class ZovPersister : public platform::Behaviour, public IPersister {
    QLLBY_COMPONENT(ZovPersister)

public:
    // Loads the file; with no readable file the defaults are created and written at once.
    void Init(IDataSerializer* serializer) override;
    void Save(IDataSerializer* serializer) override;
    // Save through the serializer kept at Init.
    void Save();
    void Reset(IDataSerializer*) override {}
    void StartPersister(GamePersisters*) override {}
    // Nothing: the counter outlives a reset of all data, or names handed out before it would
    // come round again.
    void FlushSaveObjects() {}

    // The counter as decimal text; the counter then moves on and is written at once, so a
    // restart never hands the same name out again.
    std::string GenerateName();

    static std::string GetPath();
    // The location the first play scene of the run builds (the run's "--location"); taken by the
    // next Init.
    static void SetStartLocation(const std::string& location);

    float BGMVolume() const { return m_data.m_bgmVolume; }
    void SetBGMVolume(float volume) { m_data.m_bgmVolume = volume; }
    float SoundVolume() const { return m_data.m_soundVolume; }
    void SetSoundVolume(float volume) { m_data.m_soundVolume = volume; }
    int32_t RuntimeObjectCount() const { return m_data.m_runtimeObjectCount; }
    void SetRuntimeObjectCount(int32_t count) { m_data.m_runtimeObjectCount = count; }

    // In memory only.
    // The lower-case location the play scene builds; empty outside a location.
    std::string GameSceneName;
    // Play scenes started in this run, counting the current one.
    int32_t ToGameCount = 1;
    // Whether the world map was reached from the main menu.
    bool FromMenu = true;

private:
    // Values no save of ours writes are logged and brought back into range.
    void CheckLoaded();

    ZovPersisterData m_data;
    // Owned by the persister registry, which outlives its persisters.
    IDataSerializer* m_serializer = nullptr;
};

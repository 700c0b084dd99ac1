/*
 * Keeps the volumes and the object counter in memory, filled from the file by Init, and hands out
 * counter values as names. Init also takes over the start location, which the run options leave in
 * a static before that. It must come before GenerateName and the Save without arguments, since
 * both write through the serializer it stores.
 */
#include "play/persistence/zov_persister.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "framework/ext/value/unicode_text.h"
#include "framework/persistence/i_data_serializer.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/run_modules.h"
#include "platform/data/component_registry.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(ZovPersister);

namespace {
constexpr const char* kFileName = "zovdata.txt";

// A run started on the play scene with a location builds that location, as the map would.
std::string& StartLocation() {
    static std::string location;
    return location;
}
// The variable is there for its initialiser, which registers the callback before main runs.
[[maybe_unused]] const bool kStartLocation = RunModules::Add(
    50, [](App&, const RunOptions& options) { ZovPersister::SetStartLocation(options.location); });
}  // namespace

void ZovPersister::SetStartLocation(const std::string& location) {
    StartLocation() = UnicodeText::ToLowerAscii(location);
}

std::string ZovPersister::GetPath() { return FileSystem::Join(FileSystem::PersistentDataPath(), kFileName); }

void ZovPersister::Init(IDataSerializer* serializer) {
    m_serializer = serializer;
    // The exchange empties the stored location, so a later Init in the same run starts with no
    // location instead of the first one again.
    GameSceneName = std::exchange(StartLocation(), {});
    if (auto loaded = serializer->Load<ZovPersisterData>(GetPath())) {
        m_data = *loaded;
        // Corrections are made in memory only; the file keeps its old values until the next save.
        CheckLoaded();
        return;
    }
    Log::Info("zov data doesnt exist, create new");
    m_data = ZovPersisterData{};
    Save();
}

void ZovPersister::CheckLoaded() {
    if (m_data.m_runtimeObjectCount < 0) {
        Log::Warning(GetPath(), ": object counter ", m_data.m_runtimeObjectCount, " is negative; starting at 0");
        m_data.m_runtimeObjectCount = 0;
    }
    for (auto [value, what] : {std::pair{&m_data.m_bgmVolume, "music"}, std::pair{&m_data.m_soundVolume, "sound"}}) {
        if (*value >= 0 && *value <= 1) continue;
        // The nearer end of the range is taken: 1.7 becomes 1 and -0.2 becomes 0.
        const float kept = std::clamp(*value, 0.0f, 1.0f);
        Log::Warning(GetPath(), ": ", what, " volume ", *value, " is outside 0 to 1; using ", kept);
        *value = kept;
    }
}

void ZovPersister::Save(IDataSerializer* serializer) {
    if (serializer == nullptr) {
        Log::Warning("ZovPersister: no serializer, ", kFileName, " not written");
        return;
    }
    serializer->Save(m_data, GetPath());
}

void ZovPersister::Save() { Save(m_serializer); }

std::string ZovPersister::GenerateName() {
    // Read before the increment: with the counter at 7 the name is "7" and 8 is saved.
    const int32_t number = m_data.m_runtimeObjectCount;
    // Adding one to the largest int32_t would be signed overflow, which is undefined, so the
    // counter stays where it is.
    if (number == std::numeric_limits<int32_t>::max())
        Log::Error("ZovPersister: the object counter is at its maximum; the next name repeats ", number);
    else
        ++m_data.m_runtimeObjectCount;
    Save();
    return std::to_string(number);
}

/*
 * Holds the rate prompt's count and stop flag, and reads and writes them as one file. Init loads
 * the record and keeps the serializer for the Save() without arguments, which forwards to the
 * other overload.
 */
#include "outreach/rate_persister.h"

#include "framework/persistence/i_data_serializer.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(RatePersister);

namespace {
constexpr const char* kFileName = "ratedata.txt";
}  // namespace

std::string RatePersister::GetPath() {
    return platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(), kFileName);
}

void RatePersister::Init(IDataSerializer* serializer) {
    m_serializer = serializer;
    if (auto loaded = serializer ? serializer->Load<RatePersisterData>(GetPath()) : std::nullopt) {
        m_data = *loaded;
        // A negative count in the file, say -3, would need extra play to reach the prompt's limit.
        // The correction reaches the file only at the next save.
        if (m_data.m_counter < 0) {
            platform::Log::Warning(GetPath(), ": rate counter ", m_data.m_counter, " is negative; starting at 0");
            m_data.m_counter = 0;
        }
        return;
    }
    platform::Log::Info("rate data doesnt exist, create new");
    m_data = RatePersisterData{};
    Save();
}

void RatePersister::Save(IDataSerializer* serializer) {
    if (serializer == nullptr) {
        platform::Log::Warning("RatePersister: no serializer, ", kFileName, " not written");
        return;
    }
    serializer->Save(m_data, GetPath());
}

// Before Init the kept serializer is null, so this logs a warning and writes nothing.
void RatePersister::Save() { Save(m_serializer); }

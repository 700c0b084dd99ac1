/*
 * Keeps the first-start flag in memory and in a file under the persistent data folder. Init comes
 * first, because it stores the serializer that Save() writes through.
 */
#include "outreach/privacy_policy_persister.h"

#include "framework/persistence/i_data_serializer.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(PrivacyPolicyPersister);

namespace {
constexpr const char* kFileName = "privacypolicy.txt";
}  // namespace

std::string PrivacyPolicyPersister::GetPath() {
    return platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(), kFileName);
}

void PrivacyPolicyPersister::Init(IDataSerializer* serializer) {
    m_dataSerializer = serializer;
    // A null serializer is treated like a failed load: the defaults stay in memory and Save() only
    // logs a warning.
    if (auto loaded = serializer ? serializer->Load<PrivacyPolicyPersisterData>(GetPath()) : std::nullopt) {
        m_data = *loaded;
        return;
    }
    m_data = PrivacyPolicyPersisterData{};
    Save();
}

void PrivacyPolicyPersister::Save() {
    if (m_dataSerializer == nullptr) {
        platform::Log::Warning("PrivacyPolicyPersister: no serializer, ", kFileName, " not written");
        return;
    }
    m_dataSerializer->Save(m_data, GetPath());
}

#pragma once
#include <string>

#include "framework/persistence/i_persister.h"
#include "platform/core/behaviour.h"
#include "platform/data/fields.h"

// "privacypolicy.txt": whether the first-start privacy notice still waits for its acceptance.
struct PrivacyPolicyPersisterData {
    bool m_firstStart = true;

    void Describe(platform::Fields& f) { f.Field("m_firstStart", m_firstStart); }
    bool operator==(const PrivacyPolicyPersisterData&) const = default;
};

// The privacy notice's record. It is written only when created and when the notice is accepted,
// never by the save of all persisters.
class PrivacyPolicyPersister : public platform::Behaviour, public IPersister {
    QLLBY_COMPONENT(PrivacyPolicyPersister)

public:
    // Loads the file; with no readable file a new record is written at once.
    void Init(IDataSerializer* serializer) override;
    void Save(IDataSerializer*) override {}
    // Writes the record now, through the serializer kept at Init.
    void Save();
    void Reset(IDataSerializer*) override {}
    void StartPersister(GamePersisters*) override {}

    static std::string GetPath();

    bool FirstStart() const { return m_data.m_firstStart; }
    void SetFirstStart(bool firstStart) { m_data.m_firstStart = firstStart; }

private:
    PrivacyPolicyPersisterData m_data;
    // Owned by the persister registry, which outlives its persisters.
    IDataSerializer* m_dataSerializer = nullptr;
};

#pragma once
#include <cstdint>
#include <string>

#include "framework/persistence/i_persister.h"
#include "platform/core/behaviour.h"
#include "platform/data/fields.h"

// "ratedata.txt": whether the rate prompt is over for good, and the count since it last showed.
struct RatePersisterData {
    bool m_stopRateGame = false;
    int32_t m_counter = 0;

    void Describe(platform::Fields& f) {
        f.Field("m_stopRateGame", m_stopRateGame);
        f.Field("m_counter", m_counter);
    }
    bool operator==(const RatePersisterData&) const = default;
};

// The rate prompt's record. The count lives in memory until the next save of all persisters;
// the prompt saves at once where its changes must outlast closing the app.
class RatePersister : public platform::Behaviour, public IPersister {
    QLLBY_COMPONENT(RatePersister)

public:
    // Loads the file; with no readable file a new record is written at once.
    void Init(IDataSerializer* serializer) override;
    void Save(IDataSerializer* serializer) override;
    // Writes the record now, through the serializer kept at Init.
    void Save();
    void Reset(IDataSerializer*) override {}
    void StartPersister(GamePersisters*) override {}
    void FlushSaveObjects() { m_data = RatePersisterData{}; }

    static std::string GetPath();

    bool StopRateGame() const { return m_data.m_stopRateGame; }
    void SetStopRateGame(bool stop) { m_data.m_stopRateGame = stop; }
    int32_t RateGameCount() const { return m_data.m_counter; }
    void SetRateGameCount(int32_t count) { m_data.m_counter = count; }

    const RatePersisterData& data() const { return m_data; }

private:
    RatePersisterData m_data;
    // Owned by the persister registry, which outlives its persisters.
    IDataSerializer* m_serializer = nullptr;
};

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/i_data_serializer.h"
#include "framework/persistence/i_persister.h"
#include "outreach/icon_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/data/json_record.h"
#include "platform/device/clock.h"

// The saved feed of a cross-promotion feature and the feed being downloaded, for either twin
// (`Data` is its record, `kFile` its file name). The saved feed is written only when a downloaded
// one is accepted; the other persister steps do nothing.
template <class Data, const char* kFile>
class CrossPromoPersisterBase : public platform::Behaviour, public IPersister {
public:
    void Init(IDataSerializer* serializer) override {
        m_dataSerializer = serializer;
        m_downloadedData = Data{};
        if (auto loaded = serializer ? serializer->Load<Data>(GetPath()) : std::nullopt) {
            m_storedData = *loaded;
            return;
        }
        platform::Log::Info("cross promo : cross promo doesnt exist, create new");
        m_storedData = Data{};
        Write(m_storedData);
    }
    void Save(IDataSerializer*) override {}
    void Reset(IDataSerializer*) override {}
    void StartPersister(GamePersisters*) override {}

    static std::string GetPath() {
        return platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(), kFile);
    }

    // False for an empty text, and (with a warning) for one that is no feed.
    bool SetDownloadedData(std::string_view jsonString) {
        Data parsed{};
        switch (platform::JsonRecord::FromJson(jsonString, parsed, kFile)) {
            case platform::JsonRecord::ParseResult::Ok:
                m_downloadedData = std::move(parsed);
                return true;
            case platform::JsonRecord::ParseResult::Empty:
                return false;
            case platform::JsonRecord::ParseResult::Malformed:
                platform::Log::Warning("cross promo : the downloaded feed is not valid JSON");
                return false;
            case platform::JsonRecord::ParseResult::NotAnObject:
                platform::Log::Warning("cross promo : the downloaded feed is not a JSON object");
                return false;
        }
        return false;
    }
    // False while less than `interval` seconds have passed since the last accepted request;
    // otherwise this request is the last accepted one.
    bool IsIntervalValid(int64_t interval) {
        const int64_t now = platform::Clock::UtcNowWholeSeconds();
        if (now - m_lastTimeLoad < interval) return false;
        m_lastTimeLoad = now;
        return true;
    }
    static bool IsTotalDataSimilar(const std::vector<IconData>& a, const std::vector<IconData>& b) {
        return a.size() == b.size();
    }
    // Within the stored list: the entry at the same index; beyond it: any stored entry.
    static bool IsInStoredData(const std::vector<IconData>& storedIcon, const IconData& downloadedIcon, int iconIndex) {
        if (iconIndex >= 0 && static_cast<size_t>(iconIndex) < storedIcon.size())
            return storedIcon[static_cast<size_t>(iconIndex)] == downloadedIcon;
        for (const IconData& stored : storedIcon)
            if (stored == downloadedIcon) return true;
        return false;
    }
    // The downloaded feed becomes the saved one, as read back from its file.
    void OnLoadSuccess() {
        if (!Write(m_downloadedData)) return;
        if (auto loaded = m_dataSerializer->template Load<Data>(GetPath())) m_storedData = *loaded;
    }
    void OnLoadFailed() { m_lastTimeLoad = 0; }
    void CleanDownloadedData() { m_downloadedData = Data{}; }

    const Data& StoredData() const { return m_storedData; }
    const Data& DownloadedData() const { return m_downloadedData; }
    int64_t LastTimeLoad() const { return m_lastTimeLoad; }

private:
    bool Write(const Data& data) {
        if (!m_dataSerializer || !m_dataSerializer->Save(data, GetPath())) {
            platform::Log::Warning("cross promo : ", kFile, " not written");
            return false;
        }
        return true;
    }

    Data m_storedData;
    Data m_downloadedData;
    // Owned by the persister registry, which outlives its persisters.
    IDataSerializer* m_dataSerializer = nullptr;
    // Seconds since 1970 UTC of the last accepted request; 0 lets the next one through.
    int64_t m_lastTimeLoad = 0;
};

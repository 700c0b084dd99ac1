#pragma once
#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/data/fields.h"

// A key-to-value map that can travel through save JSON, as {"keyData": [keys...],
// "valueData": [values...]} in the map's own order (insertion order). Reading pairs the two lists
// index by index up to the shorter one; a key given twice ends with the later value. A pair whose
// key or value does not read is dropped on its own, so one bad entry never shifts the rest.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    bool ContainsKey(const TKey& key) const { return Find(key) != entries_.end(); }
    // Inserts a default value for a new key, at the end.
    TValue& operator[](const TKey& key) {
        auto it = Find(key);
        if (it != entries_.end()) return it->second;
        entries_.emplace_back(key, TValue{});
        return entries_.back().second;
    }
    TValue* TryGet(const TKey& key) {
        auto it = Find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const TValue* TryGet(const TKey& key) const {
        auto it = Find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    bool Remove(const TKey& key) {
        auto it = Find(key);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    auto Find(const TKey& key) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    }
    auto Find(const TKey& key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    }

    std::vector<Entry> entries_;
};

template <class TKey, class TValue>
struct platform::FieldCodec<SerializableDictionary<TKey, TValue>> {
    static void Encode(Fields& f, const SerializableDictionary<TKey, TValue>& map, Json& out) {
        Json keyData = Json::array();
        Json valueData = Json::array();
        for (const auto& [key, value] : map) {
            keyData.push_back(f.Encode(key));
            valueData.push_back(f.Encode(value));
        }
        out = Json{{"keyData", std::move(keyData)}, {"valueData", std::move(valueData)}};
    }
    static bool Decode(Fields& f, JsonView j, SerializableDictionary<TKey, TValue>& map, std::string_view key) {
        if (!j.is_object()) return false;
        const JsonView keys = j.find("keyData");
        const JsonView values = j.find("valueData");
        if (!keys.is_array() || !values.is_array()) return false;
        map.clear();
        const size_t n = std::min(keys.size(), values.size());
        auto keyAt = keys.begin();
        auto valueAt = values.begin();
        for (size_t i = 0; i < n; ++i, ++keyAt, ++valueAt) {
            TKey k{};
            TValue v{};
            if (!f.Decode(*keyAt, k, key) || !f.Decode(*valueAt, v, key)) {
                Log::Warning(f.context().file, ": ", key, " entry ", i, " cannot be read, dropped");
                continue;
            }
            map[k] = std::move(v);
        }
        return true;
    }
};

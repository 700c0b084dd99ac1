#pragma once
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace platform {

// A map keyed by objects that keeps insertion order, with an index by instance id beside the
// list so a lookup does not walk it. Ids are never reused, so an entry whose key is gone stays
// unmatched, as a walk comparing live pointers would leave it.
template <class K, class V>
class RefMap {
public:
    using Entry = std::pair<Ref<K>, V>;

    // The value of a live key, or null.
    V* Find(const K* key) {
        if (!key) return nullptr;
        auto it = index_.find(IdOf(key));
        if (it == index_.end()) return nullptr;
        Entry& e = entries_[it->second];
        return e.first.Get() == key ? &e.second : nullptr;
    }

    // The value of key, appended with a default value the first time. The reference lasts until
    // the next append or erase.
    V& FindOrAdd(K* key) {
        if (V* v = Find(key)) return *v;
        if (const uint64_t id = key ? IdOf(key) : 0) index_[id] = entries_.size();
        entries_.emplace_back(Ref<K>(key), V{});
        return entries_.back().second;
    }

    template <class Pred>
    void EraseIf(Pred pred) {
        const size_t before = entries_.size();
        std::erase_if(entries_, pred);
        if (entries_.size() == before) return;
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i)
            if (const uint64_t id = entries_[i].first.id()) index_[id] = i;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    static uint64_t IdOf(const K* key) {
        if constexpr (std::is_base_of_v<Object, K>) {
            return key->GetInstanceID();
        } else {
            const auto* obj = dynamic_cast<const Object*>(key);
            return obj ? obj->GetInstanceID() : 0;
        }
    }

    std::vector<Entry> entries_;
    std::unordered_map<uint64_t, size_t> index_;
};

}  // namespace platform

#pragma once
#include <functional>

class DictionaryExt {
public:
    template <class TKey, class TValue>
    using Iterator = std::function<void(TKey key, TValue value, int idx)>;

    // Walks the entries in the dictionary's enumeration order, idx counting from 0; without a
    // callback it only walks.
    template <class Dict>
    static void Iterate(const Dict& dict,
                        const Iterator<typename Dict::key_type, typename Dict::mapped_type>& onEach = {}) {
        int idx = 0;
        for (const auto& [key, value] : dict) {
            if (onEach) onEach(key, value, idx);
            ++idx;
        }
    }
};

#pragma once
#include <string>
#include <vector>

#include "platform/data/fields.h"

// One thrown-away object and the objects it was turned into that are not thrown away yet.
// An empty list (a file may also hold null) means none.
struct TrashItemData {
    std::string m_itemName;
    std::vector<std::string> m_relatedItem;

    void Describe(platform::Fields& f) {
        f.Field("m_itemName", m_itemName);
        f.Field("m_relatedItem", m_relatedItem);
    }
};

// "trashlist.json": the trash list, in the order entries were added.
struct ZovTrashPersisterData {
    std::vector<TrashItemData> m_items;

    void Describe(platform::Fields& f) { f.Field("m_items", m_items); }

    void AddItem(TrashItemData item) { m_items.push_back(std::move(item)); }
    bool HasItem(const std::string& name) const {
        for (const TrashItemData& i : m_items)
            if (i.m_itemName == name) return true;
        return false;
    }
    int NumberItem() const { return static_cast<int>(m_items.size()); }
    std::string GetItem(int index) const {
        return index >= 0 && index < NumberItem() ? m_items[static_cast<size_t>(index)].m_itemName : std::string();
    }
    std::vector<std::string> GetRelatedItem(int index) const {
        return index >= 0 && index < NumberItem() ? m_items[static_cast<size_t>(index)].m_relatedItem
                                                  : std::vector<std::string>{};
    }
};

#pragma once
#include <string>
#include <vector>

#include "platform/data/fields.h"

// "moveableList.json": the node names of objects away from their home location, without
// duplicates, in the order added.
struct MoveableObjectData {
    std::vector<std::string> m_movedList;

    void Describe(platform::Fields& f) { f.Field("m_movedList", m_movedList); }

    void Add(const std::string& name);
    bool HasName(const std::string& name) const;
    void Remove(const std::string& name);
    void Clear() { m_movedList.clear(); }
    int Count() const { return static_cast<int>(m_movedList.size()); }
};

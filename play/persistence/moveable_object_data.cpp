/*
 * Add searches the whole list before it appends, so a name is added once at most, and Remove can
 * stop at the first match.
 */
#include "play/persistence/moveable_object_data.h"

#include <algorithm>

void MoveableObjectData::Add(const std::string& name) {
    if (!HasName(name)) m_movedList.push_back(name);
}

bool MoveableObjectData::HasName(const std::string& name) const {
    return std::find(m_movedList.begin(), m_movedList.end(), name) != m_movedList.end();
}

void MoveableObjectData::Remove(const std::string& name) {
    auto at = std::find(m_movedList.begin(), m_movedList.end(), name);
    if (at != m_movedList.end()) m_movedList.erase(at);
}

/*
 * Tallies scene objects by identity in a flat list, one entry per object in first-seen order, from
 * which the queries pick entries counted more than once.
 */
#include "play/engine/objects/referrence_unique_check.h"

#include <algorithm>

void ReferrenceUniqueCheck::AddData(platform::Object* obj) {
    if (!obj) return;
    const platform::Ref<platform::Object> ref(obj);
    // Adding A, B, A leaves two entries, A with count 2 and B with 1, so just A is reported as not
    // unique.
    auto at = std::find_if(m_data.begin(), m_data.end(), [&](const ReferrenceData& d) { return d.obj == ref; });
    if (at != m_data.end())
        ++at->existCount;
    else
        m_data.push_back(ReferrenceData{ref, 1});
}

void ReferrenceUniqueCheck::AddRange(const std::vector<platform::Object*>& objs) {
    for (platform::Object* o : objs) AddData(o);
}

bool ReferrenceUniqueCheck::IsAllUnique() const {
    return std::none_of(m_data.begin(), m_data.end(), [](const ReferrenceData& d) { return d.existCount > 1; });
}

std::vector<ReferrenceData> ReferrenceUniqueCheck::GetAllNotUnique() const {
    std::vector<ReferrenceData> out;
    for (const ReferrenceData& d : m_data)
        if (d.existCount > 1) out.push_back(d);
    return out;
}

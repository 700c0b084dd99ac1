#pragma once
#include <vector>

#include "platform/core/object.h"

// How often one scene object was added.
struct ReferrenceData {
    platform::Ref<platform::Object> obj;
    int existCount = 1;
};

// Counts how often each scene object is added, to find ones referenced twice.
class ReferrenceUniqueCheck {
public:
    void AddData(platform::Object* obj);
    void AddRange(const std::vector<platform::Object*>& objs);
    bool IsAllUnique() const;
    std::vector<ReferrenceData> GetAllNotUnique() const;

private:
    std::vector<ReferrenceData> m_data;
};

#pragma once
#include <string>

#include "platform/data/fields.h"

// The identity of a collider part in every rule match: its node's name, set at initialisation.
class CollideableData {
public:
    virtual ~CollideableData() = default;
    virtual void InitCollideableData(std::string id) { ID = std::move(id); }
    virtual void Describe(platform::Fields& f) { f.Field("ID", ID); }

    std::string ID;
};

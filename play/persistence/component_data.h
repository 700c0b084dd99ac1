/*
 * A plain record of a component's id, active flag and text payload, with one Describe naming the
 * fields for the serializer.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/data/fields.h"

// The saved state of one active component.
struct ComponentData {
    std::string m_componentID;
    int32_t m_active = 0;
    std::string m_jsonStringData;

    void Describe(platform::Fields& f) {
        f.Field("m_componentID", m_componentID);
        f.Field("m_active", m_active);
        f.Field("m_jsonStringData", m_jsonStringData);
    }
};

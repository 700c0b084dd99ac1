#pragma once
#include "platform/data/fields.h"
#include "platform/resources/resources.h"

// Settings shared by the movers of a kind, authored as a resource:
// {"m_speed": 2, "m_flipOnDirection": false, "m_defaultFacing": 1, "m_useZ": false}.
class ZovPathMoverData : public platform::Asset {
public:
    std::string_view TypeName() const override { return "ZovPathMoverData"; }

    void Describe(platform::Fields& f) {
        f.Field("m_speed", m_speed);
        f.Field("m_flipOnDirection", m_flipOnDirection);
        f.Field("m_defaultFacing", m_defaultFacing);
        f.Field("m_useZ", m_useZ);
    }

    float m_speed = 2;
    bool m_flipOnDirection = false;
    float m_defaultFacing = 1;
    bool m_useZ = false;
};

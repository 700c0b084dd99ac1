#pragma once
#include "platform/data/fields.h"
#include "platform/resources/resources.h"

// A shared sway sensitivity, authored as a resource: {"m_value": 10, "m_angle": 180, "m_recover": 1.2}.
class SensitivityData : public platform::Asset {
public:
    std::string_view TypeName() const override { return "SensitivityData"; }

    void Describe(platform::Fields& f) {
        f.Field("m_value", m_value);
        f.Field("m_angle", m_angle);
        f.Field("m_recover", m_recover);
    }

    float m_value = 10;
    float m_angle = 180;
    float m_recover = 1.2f;
};

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "play/physics/collideable_data.h"

class ZovUnmoveColliderPart;

// The authored settings of one static part.
class UnmoveCollideableData : public CollideableData {
public:
    // The part is linked at initialisation, not read from the record.
    void Describe(platform::Fields& f) override {
        CollideableData::Describe(f);
        f.Field("m_maxZovObjectChild", m_maxZovObjectChild);
        f.Field("m_isBottomScreenBorder", m_isBottomScreenBorder);
        f.Field("m_onlyAccepted", m_onlyAccepted);
        f.Field("m_notAccepted", m_notAccepted);
        f.Field("m_surfaceCenterLanded", m_surfaceCenterLanded);
        f.Field("m_isWaterSurface", m_isWaterSurface);
        f.Field("m_isOuterSpace", m_isOuterSpace);
        // Authored as a colour; kept in bytes.
        platform::Color tint = m_waterColor;
        f.Field("m_waterColor", tint);
        if (f.reading()) m_waterColor = tint;
    }

    platform::Ref<ZovUnmoveColliderPart> m_unmoveColliderPart;
    int32_t m_maxZovObjectChild = 0;  // 0: no limit
    bool m_isBottomScreenBorder = false;
    std::vector<std::string> m_onlyAccepted;
    std::vector<std::string> m_notAccepted;
    bool m_surfaceCenterLanded = false;
    bool m_isWaterSurface = false;
    bool m_isOuterSpace = false;
    platform::Color32 m_waterColor{255, 255, 255, 255};
};

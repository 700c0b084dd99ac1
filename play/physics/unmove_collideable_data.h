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
    // The part is a scene reference: authored on the collider, absent from event and save records.
    void Describe(platform::Fields& f) override;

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

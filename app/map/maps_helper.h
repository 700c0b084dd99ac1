#pragma once
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/color.h"

class RouteBase;

// An authoring aid for laying out the map's routes; nothing reads it while the app runs.
class MapsHelper : public platform::Behaviour {
    QLLBY_COMPONENT(MapsHelper)

public:
    void Describe(platform::Fields& f) override;

    // Every route point below the game content, inactive ones included.
    std::vector<RouteBase*> GetAllRoutes() const;

    static platform::Color Blue() { return platform::Color32(0x00, 0x10, 0xFF, 0xFF); }
    static platform::Color Red() { return platform::Color32(0xFF, 0x00, 0x1D, 0xFF); }
    static platform::Color Green() { return platform::Color32(0x0E, 0xFF, 0x00, 0xFF); }
    static platform::Color GreenTransparent() { return platform::Color32(0x0E, 0xFF, 0x00, 0x64); }

    platform::Ref<platform::Node> m_gameContent;
    platform::Ref<platform::Node> m_contentArea;
    platform::Ref<RouteBase> m_pointA;
    platform::Ref<RouteBase> m_pointB;
    float m_defaultDurationFromAtoB = 1;
};

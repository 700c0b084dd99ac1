#pragma once
#include <string>

#include "play/engine/components/zov_component_active.h"

// A card that names the weather it brings when dropped into the changer.
class ZovWeatherCard : public ZovComponentActive {
    QLLBY_COMPONENT(ZovWeatherCard)

public:
    void Describe(platform::Fields& f) override;

    std::string m_weatherID;
};

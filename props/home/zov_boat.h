#pragma once
#include <string>

#include "platform/core/vector2.h"
#include "play/engine/components/zov_component_active.h"

// A moored boat: back at its mooring at every visit, wherever it was left, and sailing.
class ZovBoat : public ZovComponentActive {
    QLLBY_COMPONENT(ZovBoat)

public:
    void Describe(platform::Fields& f) override;
    void OnStartGame() override;

    platform::Vector2 m_initialPosition{0, 0};
    std::string m_tweenStart;
};

#pragma once
#include "platform/core/color.h"
#include "platform/core/node.h"
#include "platform/core/vector2.h"

// A vehicle that painting tools repaint as a whole, seen from the tools.
class IRepaintable {
public:
    virtual ~IRepaintable() = default;
    // The effect plays at `effectPosition`, local under `parent`.
    virtual void ChangeColor(const platform::Color& colour, platform::Vector2 effectPosition, platform::Node* parent) = 0;
};

#pragma once
#include "platform/core/color.h"

// A drawing pen, as the built-in reactions see it: dipped into an ink pot, a pen whose colour can
// change takes the pot's colour.
class IPen {
public:
    virtual ~IPen() = default;
    virtual bool ChangeableColor() const = 0;
    virtual void ChangeColor(const platform::Color& newColor) = 0;
};

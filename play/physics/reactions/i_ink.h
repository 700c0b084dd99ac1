#pragma once
#include "platform/core/color.h"

// An ink pot, as the built-in reactions see it: the colour a pen dipped into it takes.
class IInk {
public:
    virtual ~IInk() = default;
    virtual platform::Color InkColor() const = 0;
};

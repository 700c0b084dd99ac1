#pragma once

// Something that pours a liquid: a refill machine or a pitcher. Pouring shows as its animation.
class IDrinkPourer {
public:
    virtual ~IDrinkPourer() = default;
    virtual void SetPouring(bool pouring) = 0;
};

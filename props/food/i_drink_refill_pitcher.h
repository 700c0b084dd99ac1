#pragma once
#include "props/food/i_drink_pourer.h"

class IDrinkRefillMachine;

// A pitcher: refilled under machines, pours into the glasses it touches.
class IDrinkRefillPitcher : public IDrinkPourer {
public:
    // Never runs dry, so it is never refilled.
    virtual bool IsUnlimited() const = 0;
    virtual bool IsRefillable() const = 0;
    virtual bool IsEmpty() const = 0;
    // Pouring is held off (a juicer while it blends).
    virtual bool IsPourDisabled() const = 0;
    virtual void SetRefilling(IDrinkRefillMachine* machine, bool refilling) = 0;
};

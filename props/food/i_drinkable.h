#pragma once

class IDrinkPourer;

// A drink's container as the drink controller sees it.
class IDrinkable {
public:
    virtual ~IDrinkable() = default;
    virtual bool IsRefillable() const = 0;
    virtual bool IsFull() const = 0;
    // Filling from `refiller` starts (true) or stops (false).
    virtual void SetRefilling(IDrinkPourer* refiller, bool refilling) = 0;
    // A mouth starts (true) or stops drinking from it; whether it is being drunk from now (an
    // empty drink refuses to start).
    virtual bool SetDrink(bool isDrink) = 0;
};

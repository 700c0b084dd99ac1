#pragma once

// Something that blocks the taps of a tap component while it is registered there.
class ITappableDisabler {
public:
    virtual ~ITappableDisabler() = default;
};

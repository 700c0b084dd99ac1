#pragma once

class ZovObject;

// Asked of a surface's owner before an object may land on its surface parts.
class IObjFallIntoSurfaceChecker {
public:
    virtual ~IObjFallIntoSurfaceChecker() = default;
    virtual bool IsValidFallingObj(ZovObject* fallingObj) = 0;
};

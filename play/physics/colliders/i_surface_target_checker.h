#pragma once

class ZovSurfacePart;

// Asked of a falling object before a surface part is chosen.
class ISurfaceTargetChecker {
public:
    virtual ~ISurfaceTargetChecker() = default;
    virtual bool IsValidSurface(ZovSurfacePart* surfacePart) = 0;
};

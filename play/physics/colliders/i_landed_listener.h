#pragma once

class ZovSurfacePart;

// An object whose fall onto a surface part has finished.
class ILandedListener {
public:
    virtual ~ILandedListener() = default;
    virtual void OnLanded(ZovSurfacePart* surfacePart) = 0;
};

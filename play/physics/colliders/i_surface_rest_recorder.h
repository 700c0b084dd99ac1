#pragma once

class ZovObject;
class ZovSurfacePart;

// Records an object as resting on a surface part (the gravity controller).
class ISurfaceRestRecorder {
public:
    virtual ~ISurfaceRestRecorder() = default;
    virtual void AddLastSurfaceData(ZovObject* fallObj, ZovSurfacePart* parent) = 0;
};

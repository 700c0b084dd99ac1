#pragma once

class ZovObject;
class ZovUnmoveColliderPart;

// What the gravity controller tells about the surface an object rests on.
class ISurfaceHolder {
public:
    virtual ~ISurfaceHolder() = default;
    // The surface part the object rests on, or null.
    virtual ZovUnmoveColliderPart* GetSurfacePart(ZovObject* obj) = 0;
    virtual void RemoveLastSurfaceData(ZovObject* obj) = 0;
};

#pragma once

class ZovObject;
class ZovPlaceColliderPart;

// The outer-space controller's side of a drop into an outer-space place.
class IOuterSpaceRecorder {
public:
    virtual ~IOuterSpaceRecorder() = default;
    virtual void AddToSpace(ZovObject* obj, ZovPlaceColliderPart* place) = 0;
    // The stuck object starts to float.
    virtual void OnStickDone(ZovObject* obj) = 0;
};

#pragma once

class ZovPlaceColliderPart;

// Asked of a dragged object before it may touch a place part.
class IMoveColliderChecker {
public:
    virtual ~IMoveColliderChecker() = default;
    virtual bool IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) = 0;
};

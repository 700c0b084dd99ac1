#pragma once

class ZovPlaceColliderPart;

// An object that has finished sticking into a place part.
class IStickedDoneListener {
public:
    virtual ~IStickedDoneListener() = default;
    virtual void OnSticked(ZovPlaceColliderPart* placeColliderPart) = 0;
};

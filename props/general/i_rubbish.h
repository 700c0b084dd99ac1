#pragma once
#include "platform/core/vector2.h"

class ZovMoveColliderPart;
class ZovObject;

// Rubbish, as a vehicle or bin that collects it sees it.
class IRubbish {
public:
    virtual ~IRubbish() = default;
    // Flies it to a local position under its current parent; it stays marked as on its way out.
    virtual void OnTrashedRubbish(platform::Vector2 targetPos) = 0;
    virtual void DisableDrag() = 0;
    virtual bool IsDragging() const = 0;
    virtual bool IsTrashed() const = 0;
    virtual ZovMoveColliderPart* MoveColliderPart() const = 0;
    virtual ZovObject* ParentObject() const = 0;
    virtual ZovObject* RubbishObject() const = 0;
};

#pragma once

// Connects a typed tween to what it animates on a scene object, over the value record kind T.
template <class T>
class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;

    // Fills data.TargetData with the target's current values and returns data.
    virtual T& GetTargetData(T& data) = 0;
    // Writes data.TargetData to the target.
    virtual void SetTargetData(T& data) = 0;
    // Whether the part this target drives exists; a tween whose target lacks it ends at once.
    virtual bool HasPart() const { return true; }
};

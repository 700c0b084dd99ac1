#pragma once

// Lets go of every object the child is holding (those in the drag layer).
class IDraggedObjsReleaser {
public:
    virtual ~IDraggedObjsReleaser() = default;
    virtual void ForceReleaseDraggedObjs() = 0;
};

#pragma once

class ZovObject;

// Moves an object into the drag layer.
class IDragLayerMover {
public:
    virtual ~IDragLayerMover() = default;
    virtual void ToDragLayer(ZovObject* obj, bool isRuntimeCreated) = 0;
};

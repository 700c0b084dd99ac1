#pragma once
#include <string>

#include "platform/core/node.h"

class ZovPersister;

// What the play scene asks of the service that creates objects during play.
class IRuntimeObjectCreation {
public:
    virtual ~IRuntimeObjectCreation() = default;
    virtual void Init(ZovPersister* persister) = 0;
    // After every frame's object updates: builds what was queued during the frame.
    virtual void OnUpdateDone() = 0;
    // A plain scene object cloned under `parent` as `name`, last when `add`, else at
    // `siblingIndex`, and known to the layer order.
    virtual platform::Node* CloneObject(const platform::Node* source, platform::Node* parent, const std::string& name,
                                        int siblingIndex, bool add) = 0;
    // Out of the layer order (closing the sorting gap when `resort`), then destroyed at once.
    virtual void DestroyObject(platform::Node* object, bool resort) = 0;
};

#pragma once
#include "play/engine/components/i_component.h"

class ZovObject;

// A component told of every object trashed in its scene.
class ITrashTrigger : public virtual IComponent {
public:
    virtual void OnItemTrashed(ZovObject* item) = 0;
};

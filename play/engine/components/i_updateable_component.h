#pragma once
#include "play/engine/components/i_component.h"

// A component stepped every frame and late frame by its object; dt in seconds.
class IUpdateableComponent : public virtual IComponent {
public:
    virtual void UpdateComponent(float dt) = 0;
    virtual void LateUpdateComponent(float dt) = 0;

    IUpdateableComponent* UpdateableFace() final { return this; }
};

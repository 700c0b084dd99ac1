#pragma once
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_sticked_done_listener.h"

// A battery: settled into a shirt press's slot, it lets the press check its power.
class ZovBattery : public ZovComponentActive, public IStickedDoneListener {
    QLLBY_COMPONENT(ZovBattery)

public:
    void OnSticked(ZovPlaceColliderPart* placeColliderPart) override;
};

#pragma once
#include <string>

#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

// A sauce bottle; the food it is dragged over shows its sauce. The bottle is never used up.
class ZovSauceKetchupAdder : public ZovComponentActive, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovSauceKetchupAdder)

public:
    void Describe(platform::Fields& f) override;
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    std::string m_type;
};

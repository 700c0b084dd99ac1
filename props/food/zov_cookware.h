#pragma once
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "props/food/zov_cooker.h"

class ZovStove;
class ZovUnmoveColliderPart;

// A pan or pot: hot while it stands on a switched-on burner (or on a hot grill), cold once lifted.
class ZovCookware : public ZovCooker, public IStartDragListener, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovCookware)

public:
    static constexpr const char* kStovePlacePrefix = "Stove";

    void OnStartGame() override;
    void OnStartDrag() override;
    void OnPlaceSubmit(IPlaceColliderTrigger* placeCollider, const ColliderTriggerData& colliderData) override;
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    ZovStove* Stove() const { return m_stove.Get(); }
    ZovUnmoveColliderPart* StovePart() const { return m_stovePart.Get(); }

protected:
    platform::Ref<ZovStove> m_stove;
    platform::Ref<ZovUnmoveColliderPart> m_stovePart;
};

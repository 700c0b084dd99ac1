#pragma once
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

class ZovUnmoveColliderPart;

// Dragged over a tub it picks up one serving at its tip; dragged over a cone's ice place it lays
// the serving there by the serving's own stick rule, whatever the cone holds.
class ZovIceCreamScoop : public ZovComponentActive, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovIceCreamScoop)

public:
    static constexpr const char* kPlaceStickEvent = "ev_stick_IcePlace_submit";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnDragged(IPlaceColliderTrigger* place, const ColliderTriggerData& data) override;

    ZovObject* CurrentScooped() const { return m_currentScooped.Get(); }

    platform::Ref<ZovUnmoveColliderPart> m_scoopPoint;
    std::string m_scoopAreaID = "ScoopArea";
    std::string m_placeAreaID = "IcePlace";

private:
    void ScoopCheck(const ColliderTriggerData& data);
    void PlacingCheck(const ColliderTriggerData& data);

    platform::Ref<ZovObject> m_currentScooped;
};

/*
 * Declares the drop target that turns a card into a weather change. It remembers the last card's
 * weather, and only a submitted item has an effect, so taking the card out or dragging over the
 * slot leaves the weather as it is.
 */
#pragma once
#include <optional>
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class ZovWeatherControl;

// The slot of the weather station: a card dropped in switches to the card's weather.
class ZovWeatherChanger : public ZovComponentActive, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovWeatherChanger)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    const std::optional<std::string>& CurrentWeather() const { return m_currentWeather; }

    platform::Ref<ZovWeatherControl> m_control;

private:
    // Follows cards dropped here only; a weather set directly on the control is not reflected.
    std::optional<std::string> m_currentWeather;
};

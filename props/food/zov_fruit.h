#pragma once
#include <string>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_move_collider_trigger.h"

namespace platform {
class SpriteRenderer;
}  // namespace platform
class ZovJuicer;

// A fruit for the juice and ice-cream machines: its id and juice colour; inside a juicer's jug
// its picture is clipped by the jug's mask.
class ZovFruit : public ZovComponentActive, public IMoveColliderTrigger {
    QLLBY_COMPONENT(ZovFruit)

public:
    void Describe(platform::Fields& f) override;
    void OnPlaceSubmit(IPlaceColliderTrigger* place, const ColliderTriggerData& data) override;
    void OnExitPlace(IPlaceColliderTrigger* place, const ColliderTriggerData& data) override;
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}

    void EnterJuicer(ZovJuicer* juicer);
    void ExitJuicer();
    platform::Color32 GetColor() const { return m_color; }

    std::string m_fruitID;
    platform::Ref<platform::SpriteRenderer> m_mainSprite;
    platform::Color32 m_color{255, 255, 255, 255};
};

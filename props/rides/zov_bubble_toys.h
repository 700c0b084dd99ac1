#pragma once
#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/particles/min_max_curve.h"
#include "play/engine/components/i_on_enter_char_panel.h"
#include "play/engine/components/i_on_exit_char_panel.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

namespace platform {
class Node;
class ParticleSystem;
}  // namespace platform
class SfxManager;

// A bubble wand or bottle that blows bubbles all the time while its opening is uncovered; swung,
// the bubbles trail behind it. A shrunken toy blows smaller bubbles.
class ZovBubbleToys : public ZovComponentActive,
                      public IPlaceColliderTrigger,
                      public IUpdateableComponent,
                      public IStartDragListener,
                      public IEndDragListener,
                      public IOnEnterCharPanel,
                      public IOnExitCharPanel {
    QLLBY_COMPONENT(ZovBubbleToys)

public:
    // A move longer than this in one frame is a jump across the scene, not a swing.
    static constexpr float kMaxTrailStep = 10.0f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnStartDrag() override {}
    void OnEndDrag() override {}
    void OnEnterCharPanel() override;
    void OnExitCharPanel() override;

    void SetBubble(bool value);
    bool IsCovered() const { return m_isCovered; }
    size_t CoverCount() const { return m_cover.size(); }

    platform::Ref<platform::ParticleSystem> m_bubble;

private:
    platform::Ref<platform::Node> m_bubblePlace;
    platform::Ref<SfxManager> m_sfxManager;
    bool m_isCovered = false;
    int m_particleCount = 0;
    std::vector<platform::Ref<ZovObject>> m_cover;
    std::optional<platform::Vector2> m_lastPos;
    bool m_ready = false;
    platform::MinMaxCurve m_defaultStartSize;
};

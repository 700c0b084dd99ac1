#pragma once
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/input/i_user_input_drag.h"

class DraggableRotateLogic;
class DraggableScaleLogic;
class SfxManager;
class ZovGameController;

// Drags its object: on touch it lifts (grows, tilts and, when small, slides above the finger),
// follows the finger in the drag layer once per frame, and on release hands the object to the
// scene's release decider.
class ZovDraggable : public ZovComponentActive, public IUserInputDrag, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovDraggable)

public:
    // Square world units of the parts at unit scale from which an object keeps its grab point.
    static constexpr float kBigObjectArea = 7.0f;

    ZovDraggable();
    ~ZovDraggable() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnStartSDrag(const SwipeEventData& ev) override;
    void OnDrag(const SwipeEventData& ev) override;
    void OnEndDrag(const SwipeEventData& ev) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    bool CanStartDrag() const;

    bool HasDragged() const { return m_hasDragged; }
    platform::Vector2 DragPos() const { return m_dragPos; }
    platform::Vector2 DragDif() const { return m_dragDif; }
    DraggableScaleLogic* ScaleLogic() const { return m_draggableScaleLogic.get(); }
    DraggableRotateLogic* RotateLogic() const { return m_draggableRotateLogic.get(); }

    bool m_manualDecideBigObject = false;
    bool m_isBigObject = false;
    float m_dragRotation = 0;
    bool m_hasBeginEv = false;
    BaseSenderEv m_beginEv;
    bool m_hasEndEv = false;
    BaseSenderEv m_endEv;
    std::string m_beginDragSfx = "start_drag";
    bool m_isUniqueDragSfx = false;
    std::string m_endDragSfx;

private:
    // The world point under a screen point, in the local space of the object's parent.
    platform::Vector2 WorldPoint(platform::Vector2 screen) const;
    platform::Vector2 InParent(platform::Vector2 world) const;
    void SetDescendantsDragged(bool dragged);

    bool m_hasDragged = false;
    platform::Vector2 m_dragPos{0, 0};
    platform::Vector2 m_dragDif{0, 0};
    platform::Ref<ZovGameController> m_gameController;
    std::unique_ptr<DraggableScaleLogic> m_draggableScaleLogic;
    std::unique_ptr<DraggableRotateLogic> m_draggableRotateLogic;
    platform::Ref<SfxManager> m_sfxManager;
};

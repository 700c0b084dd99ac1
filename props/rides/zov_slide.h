#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_other_start_drag_listener.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class InterpolationVec2;
class SfxManager;
class ZovPlaceColliderPart;

// A slide whose seat glides with its rider to the bottom in one second and stays there until the
// rider is picked up.
class ZovSlide : public ZovComponentActive,
                 public IUpdateableComponent,
                 public IPlaceColliderTrigger,
                 public IOtherStartDragListener {
    QLLBY_COMPONENT(ZovSlide)

public:
    static constexpr float kGlideTime = 1;
    static constexpr float kSlideSoundDelay = 0.2f;

    ZovSlide();
    ~ZovSlide() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    // The seat is written at the top, where the next visit starts it; play goes on from where it
    // was on the next frame.
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnOtherObjectDrag(ZovObject* dragged) override;

    ZovObject* Rider() const { return m_stickedObj.Get(); }
    bool IsGliding() const { return m_moveAnim != nullptr; }

    platform::Ref<ZovPlaceColliderPart> m_chairPart;
    platform::Vector2 m_moverTarget;

private:
    void SetSeat(platform::Vector2 local);

    platform::Ref<ZovObject> m_stickedObj;
    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<InterpolationVec2> m_moveAnim;
    platform::Vector2 m_chairInitialPos;
    std::optional<platform::Vector2> m_seatAfterSave;
};

/*
 * Declares the link between landing and drag events on the tray and the photo machine, which reads
 * the current sheet from here.
 */
#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_base.h"
#include "play/engine/input/i_other_start_drag_listener.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"

class ZovPaperPhoto;
class ZovPhotoMachine;

// The photo machine's paper tray: the sheet lying on it is the one the machine prints.
class ZovPaperPhotoSurface : public ZovComponentBase, public ISurfaceColliderTrigger, public IOtherStartDragListener {
    QLLBY_COMPONENT(ZovPaperPhotoSurface)

public:
    void AfterInitComponent() override;
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnOtherObjectDrag(ZovObject* draggedObj) override;
    // The machine passes itself in from its InitComponent; until then Recheck does nothing.
    void SetController(ZovPhotoMachine* controller) { m_controller = controller; }

    // Null while no sheet lies here, so callers have to test the result.
    ZovPaperPhoto* StickedPaperPhoto() const { return m_stickedPaperPhoto.Get(); }

private:
    void Recheck() const;

    platform::Ref<ZovPhotoMachine> m_controller;
    platform::Ref<ZovPaperPhoto> m_stickedPaperPhoto;
};

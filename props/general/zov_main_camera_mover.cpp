/*
 * Passes background drags on to the main camera controller. Until SetCameraController has been
 * given one, and while the component is not active, drags do nothing. Each handler looks the
 * controller up anew and hands over only the event's position.
 */
#include "props/general/zov_main_camera_mover.h"

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovMainCameraMover);

void ZovMainCameraMover::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_horizontalMove, m_verticalMove);
}

// The base class sees the event, but its answer is dropped and the result is false for every
// event.
bool ZovMainCameraMover::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    return false;
}

void ZovMainCameraMover::SetCameraController(IMainCameraController* controller) {
    // Stored as a platform::Object so that a Ref can hold it; CameraController casts it back. A
    // null controller clears the reference without a warning.
    m_cameraController = dynamic_cast<platform::Object*>(controller);
    if (controller && !m_cameraController)
        platform::Log::Warning("ZovMainCameraMover: the camera controller is not a scene object");
}

IMainCameraController* ZovMainCameraMover::CameraController() const {
    return dynamic_cast<IMainCameraController*>(m_cameraController.Get());
}

void ZovMainCameraMover::OnStartSDrag(const SwipeEventData& ev) {
    if (IMainCameraController* cam = CameraController(); cam && IsActive()) cam->SetDragStart(ev.Pos);
}

void ZovMainCameraMover::OnDrag(const SwipeEventData& ev) {
    if (IMainCameraController* cam = CameraController(); cam && IsActive()) cam->OnSwiping(ev.Pos);
}

void ZovMainCameraMover::OnEndDrag(const SwipeEventData& ev) {
    if (IMainCameraController* cam = CameraController(); cam && IsActive()) cam->OnEndSwipe(ev.Pos);
}

#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_drag.h"
#include "play/engine/controllers/i_main_camera_controller.h"
#include "play/engine/controllers/i_main_camera_mover.h"

// Sits on the scene's background: drags that no object takes scroll the main camera. The box
// collider on its node is the camera's scroll area, centred on the world origin.
class ZovMainCameraMover : public ZovComponentActive, public IUserInputDrag, public IMainCameraMover {
    QLLBY_COMPONENT(ZovMainCameraMover)

public:
    void Describe(platform::Fields& f) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    void OnStartSDrag(const SwipeEventData& ev) override;
    void OnDrag(const SwipeEventData& ev) override;
    void OnEndDrag(const SwipeEventData& ev) override;

    // The camera controller registers itself when it is built.
    void SetCameraController(IMainCameraController* controller) override;
    IMainCameraController* CameraController() const;

    bool HorizontalMove() const override { return m_horizontalMove; }
    bool VerticalMove() const override { return m_verticalMove; }

    bool m_horizontalMove = true;
    bool m_verticalMove = false;

private:
    platform::Ref<platform::Object> m_cameraController;
};

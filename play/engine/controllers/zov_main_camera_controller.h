#pragma once
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/render/camera.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/i_main_camera_controller.h"

class PartData;
class ZovGameController;
class ZovObject;

// Scrolls the play scene's main camera sideways, by background swipes and by dragging an object
// into a band at either screen edge, always inside the camera mover's area (centred on the
// world origin).
class ZovMainCameraController : public platform::Object, public IComponentController, public IMainCameraController {
public:
    static constexpr float m_edgeCamera = 0.2f;
    static constexpr float m_maxDragScrollSpeed = 25.0f;

    ZovMainCameraController(ZovGameController* controller, platform::Camera* mainCamera);

    void RetainComponent(IComponent* component) override;
    void AfterRetainedComponent(IComponent*) override {}
    void UpdateController(float dt) override;
    void OnStartGame() override {}
    void OnExitGame() override {}

    void OnStartSwipe(platform::Vector2 pos) { m_dragStart = pos; }
    void SetDragStart(platform::Vector2 pos) override { m_dragStart = pos; }
    void OnSwiping(platform::Vector2 pos) override;
    void OnEndSwipe(platform::Vector2) override {}

    // The dragged object is kept by its play object, so one destroyed mid-drag is simply gone.
    void OnObjectStartDrag(ZovObject* dragged);
    void OnObjectDrag(ZovObject*) {}
    void OnObjectEndDrag(ZovObject*) { m_draggedObject = nullptr; }

    void SetPos(platform::Vector3 targetPos);
    // How far the part extent sticks out of the scroll area (x either side, y below only); none
    // without an area.
    platform::Vector2 GetOutOfBGOffset(const PartData& draggedPartData) const;

    platform::Vector3 Pos3() const;
    platform::Vector2 Pos() const;
    platform::Vector2 CameraSize() const { return m_cameraSize; }
    platform::Vector2 CameraHalfSize() const { return m_cameraHalfSize; }
    float RightBorder() const { return Pos().x + m_cameraHalfSize.x; }
    float LeftBorder() const { return Pos().x - m_cameraHalfSize.x; }
    float TopBorder() const { return Pos().y + m_cameraHalfSize.y; }
    float BottomBorder() const { return Pos().y - m_cameraHalfSize.y; }
    platform::Vector2 GetAreaHalfSize() const { return m_areaHalfSize; }
    bool VerticalMove() const { return m_verticalMove; }
    bool HorizontalMove() const { return m_horizontalMove; }
    ZovObject* DraggedObject() const { return m_draggedObject.Get(); }

private:
    bool IsCharacterPanelShown() const;

    platform::Ref<platform::Camera> m_mainCamera;
    bool m_verticalMove = false;
    bool m_horizontalMove = false;
    platform::Ref<ZovObject> m_draggedObject;
    platform::Vector2 m_dragStart{0, 0};
    platform::Ref<platform::Node> m_cameraTrans;
    platform::Vector2 m_cameraSize{0, 0};
    platform::Vector2 m_cameraHalfSize{0, 0};
    platform::Vector2 m_areaHalfSize{0, 0};
    platform::Ref<ZovGameController> m_controller;
    bool m_hasArea = false;
};

/*
 * Turns swipes and edge drags into camera positions. RetainComponent takes the scroll area and the
 * two movement flags from a mover component; before that there is no area and both flags are
 * false, so swiping leaves the camera where it is. OnSwiping and UpdateController each work out a
 * target and pass it to SetPos, which applies the limits. A swipe needs its start point set first,
 * because OnSwiping measures from the stored m_dragStart.
 */
#include "play/engine/controllers/zov_main_camera_controller.h"

#include <algorithm>

#include "platform/core/cached_cast.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/controllers/i_gameplay_overlay.h"
#include "play/engine/controllers/i_main_camera_mover.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/i_char_panel.h"

using platform::Vector2;
using platform::Vector3;

QLLBY_REGISTER_CONTROLLER(MainCamera, ZovMainCameraController, game.MainCamera());

ZovMainCameraController::ZovMainCameraController(ZovGameController* controller, platform::Camera* mainCamera)
    : platform::Object("ZovMainCameraController"), m_mainCamera(mainCamera), m_controller(controller) {
    if (!mainCamera) return;
    m_cameraTrans = mainCamera->node();
    // The orthographic size is half the view's height: size 5 with aspect 2 gives a view of 20 by
    // 10 and a half size of 10 by 5.
    const float height = 2 * mainCamera->orthographicSize();
    m_cameraSize = Vector2{height * mainCamera->aspect(), height};
    m_cameraHalfSize = m_cameraSize * 0.5f;
}

void ZovMainCameraController::RetainComponent(IComponent* component) {
    auto* mover = platform::CachedCast<IMainCameraMover>(component);
    if (!mover) return;
    // Cleared first, so a mover without a box collider does not inherit the area of an earlier
    // one. With several movers the last one retained decides.
    m_areaHalfSize = Vector2{0, 0};
    m_hasArea = false;
    auto* moverComponent = platform::CachedCast<platform::Component>(mover);
    if (platform::Node* n = moverComponent ? moverComponent->node() : nullptr)
        if (auto* box = n->GetComponent<platform::BoxCollider2D>()) {
            const platform::Bounds b = box->bounds();
            m_areaHalfSize = Vector2{b.size().x * 0.5f, b.size().y * 0.5f};
            m_hasArea = true;
        }
    m_horizontalMove = mover->HorizontalMove();
    m_verticalMove = mover->VerticalMove();
    mover->SetCameraController(this);
}

Vector3 ZovMainCameraController::Pos3() const {
    const platform::Node* cam = m_cameraTrans.Get();
    return cam ? cam->position() : Vector3{0, 0, 0};
}

Vector2 ZovMainCameraController::Pos() const {
    const Vector3 p = Pos3();
    return Vector2{p.x, p.y};
}

namespace {

// The view's centre kept so the view stays inside [-area, area]; an area narrower than the view
// centres it, rather than flipping between the two limits every frame.
float Bound(float target, float viewHalf, float areaHalf) {
    if (areaHalf < viewHalf) return 0;
    // With a view half of 10 and an area half of 30, a target of 25 would show up to 35, so the
    // centre stops at 20; -25 stops at -20.
    if (target - viewHalf < -areaHalf) return viewHalf - areaHalf;
    if (target + viewHalf > areaHalf) return areaHalf - viewHalf;
    return target;
}

}  // namespace

void ZovMainCameraController::SetPos(Vector3 target) {
    platform::Node* cam = m_cameraTrans.Get();
    if (!cam) return;
    // Without a scroll area there is nothing to scroll across.
    const float x = m_hasArea ? Bound(target.x, m_cameraHalfSize.x, m_areaHalfSize.x) : cam->position().x;
    // Without vertical movement y is taken from the target unbounded, so callers pass the camera's
    // present y to keep its height.
    const float y = m_hasArea && m_verticalMove ? Bound(target.y, m_cameraHalfSize.y, m_areaHalfSize.y) : target.y;
    cam->SetPosition(Vector3{x, y, target.z});
}

void ZovMainCameraController::OnSwiping(Vector2 pos) {
    platform::Camera* camera = m_mainCamera.Get();
    if (!camera) return;
    // Both points are converted with the camera in the same place, so their difference is the
    // swipe's movement alone, in world units. The start then moves on to pos, and the next call
    // measures only the new step.
    const Vector3 now = camera->ScreenToWorldPoint(Vector3{pos.x, pos.y, 0});
    const Vector3 before = camera->ScreenToWorldPoint(Vector3{m_dragStart.x, m_dragStart.y, 0});
    m_dragStart = pos;
    const Vector3 at = Pos3();
    // The movement is subtracted so the background follows the finger: 2 units to the right move
    // the camera 2 to the left.
    SetPos(Vector3{at.x - (m_horizontalMove ? now.x - before.x : 0), at.y - (m_verticalMove ? now.y - before.y : 0), at.z});
}

void ZovMainCameraController::OnObjectStartDrag(ZovObject* dragged) { m_draggedObject = dragged; }

bool ZovMainCameraController::IsCharacterPanelShown() const {
    ZovGameController* game = m_controller.Get();
    IGameplayOverlay* ui = game ? game->m_gameplayUI.Get() : nullptr;
    platform::Node* panelNode = ui ? ui->CharPanel() : nullptr;
    ICharPanel* panel = panelNode ? panelNode->GetComponent<ICharPanel>() : nullptr;
    // A missing link anywhere in the chain counts as a hidden panel, which leaves scrolling to the
    // right allowed.
    return panel && panel->IsShown();
}

void ZovMainCameraController::UpdateController(float dt) {
    ZovObject* dragged = m_draggedObject.Get();
    platform::Camera* camera = m_mainCamera.Get();
    if (!dragged || !camera || !dragged->Parts().Data) return;
    const Vector2 mid = dragged->Parts().Data->WorldMidPos();
    const float v = camera->WorldToViewportPoint(Vector3{mid.x, mid.y, 0}).x;
    // Viewport x runs from 0 at the left edge to 1 at the right, so only the bands up to 0.2 and
    // from 0.8 scroll.
    if (v > m_edgeCamera && v < 1 - m_edgeCamera) return;
    float speed = 0;
    float direction = 0;
    if (v >= 1 - m_edgeCamera) {
        if (!IsCharacterPanelShown()) {
            // Speed grows with depth in the band: v = 0.9 is halfway in and gives 12.5 units a
            // second, and from v = 1 outwards it stays at 25. While the character panel is shown
            // this band gives no speed.
            speed = std::min((v - (1 - m_edgeCamera)) / m_edgeCamera, 1.0f) * m_maxDragScrollSpeed;
            direction = 1;
        }
    } else {
        speed = std::min((m_edgeCamera - v) / m_edgeCamera, 1.0f) * m_maxDragScrollSpeed;
        direction = -1;
    }
    SetPos(Pos3() + Vector3{speed * direction * dt, 0, 0});
}

Vector2 ZovMainCameraController::GetOutOfBGOffset(const PartData& part) const {
    Vector2 offset{0, 0};
    // Without a scroll area nothing can be outside it (else every drop would be pushed back).
    if (!m_hasArea) return offset;
    const float left = part.WorldLeftBorder();
    const float right = part.WorldRightBorder();
    // The offset keeps its sign: with an area half of 30, a left border at -32 gives -2 and a
    // right border at 33 gives 3, so subtracting it brings the part back inside. A part sticking
    // out on both sides reports the left side only.
    if (left < -m_areaHalfSize.x) offset.x = left + m_areaHalfSize.x;
    else if (right > m_areaHalfSize.x) offset.x = right - m_areaHalfSize.x;
    const float bottom = part.WorldBottomBorder();
    if (bottom < -m_areaHalfSize.y) offset.y = bottom + m_areaHalfSize.y;
    return offset;
}

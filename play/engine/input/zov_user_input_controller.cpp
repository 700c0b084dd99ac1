/*
 * Drives one touch at a time through InputDown, Press, InputMove and InputUp or InputCancel,
 * calling the handlers gathered by RetainComponent. InputDown picks the object under the finger
 * and stores it in m_activeObject, from which the later steps find their handlers through Entry.
 * Movement beyond the swipe threshold turns the touch into a drag, and a short touch without a
 * drag ends as a tap. The active object is cleared last, since Release, EndDrag and Tap all read
 * it. ForceSetDrag, ForceRelease and SetSelected change the same state from code.
 */
#include "play/engine/input/zov_user_input_controller.h"

#include "platform/core/app.h"
#include "platform/core/cached_cast.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "play/engine/controllers/i_raycast_layer_order.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/controllers/i_main_camera_mover.h"

using platform::Collider2D;
using platform::Node;
using platform::Vector2;

ZovUserInputController::ZovUserInputController(ZovGameController* gameController) : m_gameController(gameController) {}

double ZovUserInputController::Now() {
    platform::App* app = platform::App::Current();
    return app ? app->time() : 0.0;
}

AllUserInputData* ZovUserInputController::Entry(ZovObject* obj) {
    if (!obj) return nullptr;
    auto it = m_objectIndex.find(obj->GetInstanceID());
    // The pointer aims into m_allUserInputObjects, so it holds only until the next push_back
    // there.
    return it == m_objectIndex.end() ? nullptr : &m_allUserInputObjects[it->second].data;
}

bool ZovUserInputController::IsCamMover(ZovObject* obj) const { return obj && obj == m_camMover.Get(); }

void ZovUserInputController::RetainComponent(IComponent* comp) {
    if (!comp) return;
    ZovObject* owner = comp->Owner();
    if (!owner) return;
    // One entry gathers the handlers of an object's components. A later drag or press handler
    // replaces the earlier one, while tap handlers add up.
    if (!m_objectIndex.count(owner->GetInstanceID())) {
        m_objectIndex.emplace(owner->GetInstanceID(), m_allUserInputObjects.size());
        m_allUserInputObjects.push_back(ObjectEntry{platform::Ref<ZovObject>(owner), {}});
    }
    AllUserInputData& entry = *Entry(owner);
    if (auto* drag = platform::CachedCast<IUserInputDrag>(comp)) {
        entry.m_dragInput = drag;
        if (platform::CachedCast<IMainCameraMover>(comp)) m_camMover = owner;
    }
    if (auto* press = platform::CachedCast<IUserInputPress>(comp)) entry.m_pressInput = press;
    if (auto* tap = platform::CachedCast<IUserInputTap>(comp)) entry.m_tapInput.emplace_back(tap);
    if (auto* area = platform::CachedCast<ZovTapArea>(comp)) {
        m_allTapAreas[area->node()->GetInstanceID()] = area;
        area->InitTapArea();
    }
}

void ZovUserInputController::UpdateController(float dt) {
    if (m_uiPointerDown || Disable || platform::Input::touchCount() == 0) return;
    const platform::Touch touch = platform::Input::GetTouch(0);
    const Vector2 pos = touch.position;
    if (touch.phase == platform::TouchPhase::Began) InputDown(pos);
    if (touch.phase == platform::TouchPhase::Ended) InputUp(pos);
    if (touch.phase == platform::TouchPhase::Canceled && m_isPress) InputCancel(pos);
    // Read after the phases are handled: the frame that begins a touch sends OnPress right after
    // OnStartPress, while the frame that ends it sends no further OnPress.
    if (m_isPress) {
        Press(pos, dt);
        if (touch.phase == platform::TouchPhase::Moved) InputMove(pos);
    }
}

void ZovUserInputController::InputDown(Vector2 pos) {
    m_isPress = true;
    m_lastPos = m_startPressPos = pos;
    m_beginPressTime = Now();

    ZovGameController* game = m_gameController.Get();
    platform::Camera* camera = game ? game->MainCamera() : nullptr;
    if (!camera) camera = platform::Camera::main();
    std::vector<Collider2D*> hits;
    if (camera) {
        // An orthographic ray along the view axis meets exactly the 2D colliders under the point.
        const platform::Vector3 world = camera->ScreenToWorldPoint(platform::Vector3{pos.x, pos.y, 0});
        hits = platform::Physics2D::OverlapPointAll(Vector2{world.x, world.y});
    }
    Node* dragLayer = game ? game->DragLayer() : nullptr;
    IRaycastLayerOrder* order = game ? game->RaycastLayerOrder() : nullptr;

    ZovObject* chosen = nullptr;
    Collider2D* chosenCol = nullptr;
    ZovObject* background = nullptr;
    Collider2D* backgroundCol = nullptr;
    int best = -1;
    for (Collider2D* col : hits) {
        Node* node = col->node();
        auto area = m_allTapAreas.find(node->GetInstanceID());
        // A hit counts only if the collider's own node carries a retained tap area that is active.
        if (area == m_allTapAreas.end() || !area->second || !area->second->IsActive()) continue;
        ZovObject* obj = node->GetComponentInParent<ZovObject>(true);
        if (!Entry(obj)) continue;
        // The camera mover's tap area is the background: it takes a touch only where nothing
        // else is, wherever the location puts it in the hit order.
        if (obj == m_camMover.Get()) {
            background = obj;
            backgroundCol = col;
            continue;
        }
        ZovObject* parent = obj->Parenting().Parent();
        // A direct child of the drag layer wins at once, whatever its hit order, and ends the
        // search.
        if (dragLayer && parent && parent->node() == dragLayer) {
            chosen = obj;
            chosenCol = col;
            break;
        }
        // Without a hit order (no layer controller in the scene) the first hit counts; with one,
        // a node it leaves out (index -1, such as anything below a sample) is never chosen.
        const int k = order ? order->GetRaycastLayerOrderIndex(node) : -1;
        // The strict comparison keeps the earlier of two equal hits: with indexes 2, 5, 5 the
        // second hit is chosen.
        if (order ? k > best : !chosen) {
            best = k;
            chosen = obj;
            chosenCol = col;
        }
    }
    if (!chosen) {
        chosen = background;
        chosenCol = backgroundCol;
    }
    // Null when nothing was hit; Entry then returns null and the press and drag steps call no
    // handler.
    m_activeObject = chosen;
    m_pressedCol2D = chosenCol;
    StartPress();
}

void ZovUserInputController::StartPress() {
    AllUserInputData* e = Entry(m_activeObject.Get());
    if (IUserInputPress* p = e ? e->m_pressInput.Get() : nullptr) p->OnStartPress();
}

void ZovUserInputController::Press(Vector2, float dt) {
    AllUserInputData* e = Entry(m_activeObject.Get());
    if (IUserInputPress* p = e ? e->m_pressInput.Get() : nullptr) p->OnPress(dt);
}

void ZovUserInputController::InputMove(Vector2 pos) {
    const float d = Vector2::Distance(m_startPressPos, pos);
    if (d > m_swipe_distance_treshold) {
        if (!m_isDrag) {
            m_isDrag = true;
            BeginDrag(pos);
            // Returning here leaves m_lastPos alone, so the first Drag also covers this move: with
            // m_lastPos at x 15, a drag begun at 25 and a next move to 30, it reports 15.
            return;
        }
        Drag(pos);
    } else if (m_isDrag) {
        // Once begun, a drag goes on even when the finger comes back within the threshold of its
        // start.
        Drag(pos);
    }
    m_lastPos = pos;
}

void ZovUserInputController::BeginDrag(Vector2 pos) {
    ZovObject* active = m_activeObject.Get();
    if (!active) return;
    AllUserInputData* e = Entry(active);
    if (!e || !e->m_dragInput) {
        // From here on the Drag calls of this touch go to the camera mover.
        m_activeObject = m_camMover;
        e = Entry(m_camMover.Get());
    }
    platform::Log::Info("************** BEGIN DRAG *****************");
    if (IUserInputDrag* d = e ? e->m_dragInput.Get() : nullptr) d->OnStartSDrag(Swipe(pos));
}

void ZovUserInputController::Drag(Vector2 pos) {
    AllUserInputData* e = Entry(m_activeObject.Get());
    if (IUserInputDrag* d = e ? e->m_dragInput.Get() : nullptr) d->OnDrag(Swipe(pos));
}

void ZovUserInputController::EndDrag(Vector2 pos) {
    // Cleared before the early return, so the flag also falls when nothing is active or when the
    // camera mover, which gets no OnEndDrag, was dragged.
    m_isDrag = false;
    ZovObject* active = m_activeObject.Get();
    if (!active || IsCamMover(active)) return;
    AllUserInputData* e = Entry(active);
    if (IUserInputDrag* d = e ? e->m_dragInput.Get() : nullptr) d->OnEndDrag(Swipe(pos));
}

void ZovUserInputController::Release() {
    ZovObject* active = m_activeObject.Get();
    if (!active || IsCamMover(active)) return;
    AllUserInputData* e = Entry(active);
    if (IUserInputPress* p = e ? e->m_pressInput.Get() : nullptr) p->OnReleasePress();
}

void ZovUserInputController::Tap() {
    ZovObject* active = m_activeObject.Get();
    if (!active || IsCamMover(active)) return;
    AllUserInputData* e = Entry(active);
    if (!e) return;
    Collider2D* col = m_pressedCol2D.Get();
    ZovTapArea* area = col ? col->node()->GetComponent<ZovTapArea>() : nullptr;
    // Stays null if the area names no owner or one that handles no taps; the tap then goes to each
    // tap handler of the object instead of the named one alone.
    auto* owner = area ? platform::CachedCast<IUserInputTap>(area->m_owner.Get()) : nullptr;
    // A snapshot: a tap handler may register further components.
    const auto taps = e->m_tapInput;
    for (auto& t : taps) {
        IUserInputTap* handler = t.Get();
        if (!handler || (owner && handler != owner)) continue;
        handler->OnTap(col);
    }
}

void ZovUserInputController::EndTouch(Vector2 pos, bool mayTap) {
    m_isPress = false;
    // Handlers hear OnReleasePress before OnEndDrag or OnTap.
    Release();
    // A drag ends as a drag even when it was short. Otherwise the touch must end within
    // m_tap_max_interval: a press begun at 10.0 seconds taps at 10.2 but not at 10.3.
    if (m_isDrag)
        EndDrag(pos);
    else if (mayTap && static_cast<float>(Now() - m_beginPressTime) <= m_tap_max_interval)
        Tap();
    m_activeObject = nullptr;
    m_pressedCol2D = nullptr;
}

void ZovUserInputController::InputUp(Vector2 pos) { EndTouch(pos, true); }

void ZovUserInputController::InputCancel(Vector2 pos) { EndTouch(pos, false); }

void ZovUserInputController::ForceRelease(ZovObject* releaseObj) {
    // Made active first so that Release and EndDrag reach this object, whatever the finger was on.
    // OnEndDrag is sent even if no drag was running, and m_isPress keeps its value.
    m_activeObject = releaseObj;
    Release();
    EndDrag(Vector2{0, 0});
    m_activeObject = nullptr;
    m_pressedCol2D = nullptr;
}

void ZovUserInputController::ForceSetDrag(ZovObject* obj, Collider2D* col, Vector2 screenPos) {
    // The old object would otherwise never hear that its drag ended.
    if (m_isDrag && m_activeObject.Get() != obj) EndDrag(screenPos);
    // Set only after EndDrag, which needs the old value for its delta; the new drag then starts
    // with a delta of zero.
    m_lastPos = screenPos;
    m_isPress = true;
    // Puts the start about 1413 units away, far over the threshold of 20, so that InputMove below
    // begins the drag at once, or continues one already running on obj.
    m_startPressPos = screenPos - Vector2{999, 999};
    m_beginPressTime = Now();
    m_activeObject = obj;
    m_pressedCol2D = col;
    StartPress();
    InputMove(screenPos);
}

// Starts a press without a hit test and without OnStartPress; the active object stays as it is,
// and SetSelected is the way to change it.
void ZovUserInputController::SetInputDown(Vector2 screenPos, Vector2 startPressPos) {
    m_isPress = true;
    m_lastPos = screenPos;
    m_startPressPos = startPressPos;
    m_beginPressTime = Now();
}

void ZovUserInputController::SetSelected(ZovObject* obj, Collider2D* col) {
    m_activeObject = obj;
    m_pressedCol2D = col;
}

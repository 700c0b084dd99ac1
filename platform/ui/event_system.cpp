/*
 * Runs a small state machine over one touch per frame. ProcessTouch updates the shared pointer
 * data, raycasts, then calls Press on the first frame, EnterExit and Drag while the touch lasts,
 * and Release at its end. The pointer data carries the press target, drag receiver and hovered
 * nodes from one step to the next, and handlers receive it by reference, so each step reads its
 * targets again after handlers have run. The order within a frame matters: position and raycast
 * must be current before any event goes out.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_drop_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_enter_handler.h"
#include "platform/ui/i_pointer_exit_handler.h"
#include "platform/ui/i_pointer_up_handler.h"

namespace platform {

namespace {
constexpr float kDoubleClickTime = 0.3f;
}

EventSystem& EventSystem::Of(App& app) {
    if (auto* e = app.Service<EventSystem>()) return *e;
    // The touches of a frame must exist before the UI reads them: Input's hook comes first.
    Input& input = Input::Of(app);
    auto& es = app.AddService(std::make_unique<EventSystem>(app));
    EventSystem* self = &es;
    Input* in = &input;
    es.hook_ = app.AddHook(AppPhase::Input, [self, in] {
        // Stays null when finger 0 has no touch this frame, which ProcessTouch takes as the end of
        // a press still held.
        const Touch* t = nullptr;
        for (auto& touch : in->touches())
            if (touch.fingerId == 0) t = &touch;
        self->ProcessTouch(t);
    });
    return es;
}

EventSystem* EventSystem::current() {
    App* app = App::Current();
    return app ? &Of(*app) : nullptr;
}

EventSystem::EventSystem(App& app) : app_(app) {}

// The hook holds a raw pointer to this object, so it must not outlive it.
EventSystem::~EventSystem() { app_.RemoveHook(hook_); }

float EventSystem::dragThreshold() const { return ProjectSettings::dragThreshold(); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const { return UiRaycaster::RaycastAll(screenPoint); }

bool EventSystem::IsPointerOverGameObject() const { return down_ && data_.pointerCurrentRaycast.isValid(); }

void EventSystem::ProcessTouch(const Touch* t) {
    if (!t || !enabled_) {
        // A touch that vanishes, or a system disabled in mid-press, still gets its up, end drag
        // and exits, but as a cancel with nothing under the pointer: no drop and no click.
        if (down_) Release(nullptr, true);
        return;
    }
    PointerEventData& d = data_;
    d.Reset();
    const bool began = t->phase == TouchPhase::Began;
    const bool ended = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    // On the first frame the stored position belongs to an earlier press, so a difference from it
    // would be a false jump.
    if (began || !down_) {
        d.position = t->position;
        d.delta = Vector2{};
    } else {
        d.delta = t->position - d.position;
        d.position = t->position;
    }
    const auto hits = RaycastAll(d.position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    Node* over = d.pointerCurrentRaycast.gameObject.Get();

    // Without a press in progress any phase starts one, for example when the system is enabled in
    // mid-touch. A touch first seen as Ended is therefore pressed and released within this call.
    if (began || !down_) Press(over);
    if (ended) {
        Release(over, t->phase == TouchPhase::Canceled);
    } else {
        EnterExit(over);
        Drag();
    }
    // Reports where the press began, not what is under the pointer now. Release leaves the flag
    // alone, so it is still right on the last frame.
    if (Input* in = app_.Service<Input>()) in->SetTouchOverUI(t->fingerId, pressOnUi_);
}

void EventSystem::Press(Node* over) {
    PointerEventData& d = data_;
    down_ = true;
    pressOnUi_ = over != nullptr;
    d.eligibleForClick = true;
    d.delta = Vector2{};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Pressing elsewhere drops the selection; a selectable pressed selects itself.
    if (selected_ && (!over || !over->IsChildOf(selected_.Get()))) selected_ = nullptr;
    EnterExit(over);
    Node* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
    // A node that handles clicks but not downs must still become the press target, or Release
    // would have nothing to match the click against.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = static_cast<float>(app_.unscaledTime());
    // Measured from press to press: presses on one node at 1.0, 1.2 and 1.6 s count 1, 2, then 1
    // again, as the last gap of 0.4 s is too long.
    if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < kDoubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    // Looked up separately from the press target, so it may be a node further up.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (Node* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::EndPressIfDragElsewhere() {
    PointerEventData& d = data_;
    Node* press = d.pointerPress.Get();
    if (!press || press == d.pointerDrag.Get()) return;
    // Cleared before the up is sent, so that Release later finds no press and sends neither a
    // second up nor a click.
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.eligibleForClick = false;
    ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
}

void EventSystem::Drag() {
    PointerEventData& d = data_;
    if (!d.IsPointerMoving() || !d.pointerDrag.Get()) return;
    if (!d.dragging) {
        const float t = dragThreshold();
        // Compares squares to spare a root. With a threshold of 5, a move of (3, 4) gives 25 < 25,
        // which is false, so the drag begins at exactly 5 pixels.
        if (d.useDragThreshold && (d.pressPosition - d.position).SqrMagnitude() < t * t) return;
        const Vector2 position = d.position, delta = d.delta;
        d.position = d.pressPosition;
        d.delta = Vector2{};
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(), d, &IBeginDragHandler::OnBeginDrag);
        // The press point was lent to OnBeginDrag only; OnDrag follows in this same frame and
        // needs the real position and delta.
        d.position = position;
        d.delta = delta;
        d.dragging = true;
    }
    EndPressIfDragElsewhere();
    // Read again because OnBeginDrag or the up handler may have changed the receiver.
    if (Node* drag = d.pointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
    // A drag handed over inside the handler ends the press now, not a frame later.
    EndPressIfDragElsewhere();
}

void EventSystem::Release(Node* over, bool canceled) {
    PointerEventData& d = data_;
    // Found before any handler runs, so drop, end drag and up handlers cannot alter which node
    // counts as released over. It is null when nothing is under the pointer.
    Node* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (d.dragging) {
        if (!canceled) ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, d, &IDropHandler::OnDrop);
        if (Node* drag = d.pointerDrag.Get()) ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    }
    Node* press = d.pointerPress.Get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    // The aliveness test follows the up call because that handler may destroy the node.
    if (press && !canceled && d.eligibleForClick && press == clickTarget && IsAlive(press))
        ExecuteEvents::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    // Null when a drag elsewhere already ended the press, so the next press starts again at a
    // click count of 1.
    d.lastPress = press;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.dragging = false;
    d.pointerDrag = nullptr;
    EnterExit(nullptr);
    down_ = false;
}

namespace {
// Returns the deepest node that is an ancestor of both, counting each node as its own ancestor;
// null when they share none or either is null.
Node* CommonRoot(Node* a, Node* b) {
    for (Node* x = a; x; x = x->parent())
        for (Node* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}
}  // namespace

void EventSystem::EnterExit(Node* enter) {
    PointerEventData& d = data_;
    // Also taken when nothing is currently entered, so hovered nodes left behind by an entered
    // node that has gone still get their exit.
    if (!enter || !d.pointerEnter.Get()) {
        // Leaving everything: the innermost first, as a move off would.
        std::vector<Ref<Node>> order;
        for (Node* t = d.pointerEnter.Get(); t; t = t->parent())
            if (std::find(d.hovered.begin(), d.hovered.end(), Ref<Node>(t)) != d.hovered.end()) order.emplace_back(t);
        // Hovered nodes no longer on the parent chain, for example after a reparent, go last.
        for (auto& h : d.hovered)
            if (std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
        // Emptied before the exits go out; the loop runs over its own list of refs and skips nodes
        // destroyed on the way.
        d.hovered.clear();
        for (auto& h : order)
            if (Node* n = h.Get()) ExecuteEvents::Execute<IPointerExitHandler>(n, d, &IPointerExitHandler::OnPointerExit);
        if (!enter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    Node* old = d.pointerEnter.Get();
    if (old == enter) return;
    // Ancestors shared by both nodes hear nothing. Moving from panel/row/icon to panel/button
    // exits icon, then row, and enters button, while panel stays hovered.
    Node* root = CommonRoot(old, enter);
    for (Node* t = old; t && t != root; t = t->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, d, &IPointerExitHandler::OnPointerExit);
        std::erase_if(d.hovered, [t](const Ref<Node>& r) { return r.Get() == t; });
    }
    d.pointerEnter = enter;
    for (Node* t = enter; t && t != root; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.emplace_back(t);
    }
}

}  // namespace platform

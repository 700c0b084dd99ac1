#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/app.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/ui_raycaster.h"

namespace platform {

struct Touch;

// Turns touch 0 into UI pointer events, in the Input phase right after the Input service made
// the frame's touches (so the UI is served before any world input reads them). The topmost UI
// raycast target under the pointer receives the events; an event bubbles to the nearest node
// above it that handles it. Per press:
//   down → begin drag (once the pointer is dragThreshold pixels from the press) → drag on each
//   frame it moves → at the release: drop, end drag, up, then click.
// The click comes only when the pointer is released over the node that took the press, and
// never once the drag went to another receiver: when the drag receiver differs from the press
// target (a scroll view under a button, or a hand-over), the press target gets its up at once.
// A cancelled touch ends like a release with no click and no drop. Enter and exit follow the
// pointer while it is down; everything exits at the release.
//
// Decisions: the threshold is ProjectSettings' dragThreshold (5 px). OnBeginDrag receives the
// event with `position` at the press point (delta zero), so a handler that measures from where the
// drag began sees the whole movement: a 5 px move hands a drag over at once (scroll views take
// drags at 5 px). The UI does not consume touch 0; a touch that began on a raycast target is
// marked over the UI for its whole life (Input::IsPointerOverUI), and the game decides.
class EventSystem : public App::ServiceBase {
public:
    static EventSystem& Of(App& app);
    // The current App's, made on first use; null without an App.
    static EventSystem* current();
    explicit EventSystem(App& app);
    ~EventSystem() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    float dragThreshold() const;

    // The frame step for one touch (null: no touch this frame). The Input-phase hook calls it.
    void ProcessTouch(const Touch* touch);

    // Whether the pointer is over a UI raycast target now.
    bool IsPointerOverGameObject() const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    const PointerEventData& pointer() const { return data_; }

    Node* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(Node* node) { selected_ = node; }

private:
    void Press(Node* over);
    void Release(Node* over, bool canceled);
    void Drag();
    void EnterExit(Node* enter);
    void EndPressIfDragElsewhere();

    App& app_;
    uint64_t hook_ = 0;
    bool enabled_ = true;
    bool down_ = false;
    bool pressOnUi_ = false;
    PointerEventData data_;
    Ref<Node> selected_;
};

}  // namespace platform

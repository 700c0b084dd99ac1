/*
 * Moves a content rectangle within a view by dragging, inertia, springing back or a normalized
 * position. The drag handlers place the content relative to where the drag began; LateUpdate then
 * springs or coasts it when no drag is on, tracks the velocity during one, and reports changes.
 * All of them read viewBounds_ and contentBounds_, cached in the view's local space, so
 * UpdateBounds has to run before CalculateOffset and again after the content moves.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {

namespace {
// Turns a stretch into a smaller one that keeps its sign and stays below viewSize however far the
// pull goes. For a view of 100, a stretch of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return RectTransform::Of(node());
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    RectTransform* content = content_.Get();
    if (!view) return;
    viewBounds_ = view->rect();
    if (!content) {
        contentBounds_ = Rect{};
        return;
    }
    // The content may be scaled or rotated relative to the view, so all four corners are converted
    // and their enclosing box is taken. The inverted start values make the first corner replace
    // them.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : content->GetWorldCorners()) {
        const Vector3 p = view->node()->InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Rect b = Rect::MinMaxRect(x0, y0, x1, y1);
    // Content smaller than the view rests where its pivot puts it.
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = SizeOf(viewBounds_, axis) - SizeOf(b, axis);
        if (excess <= 0) continue;
        // Pads the box so that the pivot's fraction stays in place. With a view 100 wide and
        // content 40 wide at 0..40 with pivot 0, excess is 60 and centre becomes 20 + 30 = 50, so
        // the box grows to 0..100 and its left edge holds.
        const float centre = (axis == 0 ? b.center().x : b.center().y) - excess * (At(pivot, axis) - 0.5f);
        const float size = SizeOf(viewBounds_, axis);
        if (axis == 0) {
            b.x = centre - size * 0.5f;
            b.width = size;
        } else {
            b.y = centre - size * 0.5f;
            b.height = size;
        }
    }
    contentBounds_ = b;
}

// Works from the cached bounds. Since the content box is padded to at least the view's size, a gap
// can open on one side of an axis at a time. With view 0..100, content 0..300 and a delta of 20,
// the left edge lands at 20 and the offset is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted) return offset;
    Vector2 mn{contentBounds_.xMin(), contentBounds_.yMin()}, mx{contentBounds_.xMax(), contentBounds_.yMax()};
    if (horizontal_) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > viewBounds_.xMin())
            offset.x = viewBounds_.xMin() - mn.x;
        else if (mx.x < viewBounds_.xMax())
            offset.x = viewBounds_.xMax() - mx.x;
    }
    if (vertical_) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < viewBounds_.yMax())
            offset.y = viewBounds_.yMax() - mx.y;
        else if (mn.y > viewBounds_.yMin())
            offset.y = viewBounds_.yMin() - mn.y;
    }
    return offset;
}

// A locked axis keeps its present coordinate, whatever the caller asks for. The bounds are
// refreshed after a move so that later reads in the same frame see the content where it now is.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 now = content->anchoredPosition();
    if (!horizontal_) p.x = now.x;
    if (!vertical_) p.y = now.y;
    if (p != now) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2{}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), pointerStart_);
    // OnDrag measures from this fixed pair instead of adding up small steps, so the elastic
    // resistance doesn't compound from one event to the next.
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position = contentStart_ + (local - pointerStart_);
    // contentBounds_ describes the content's present place, so the wanted position is passed as a
    // difference from the current one, not from contentStart_.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    // Adding the offset has put the content exactly on the edge; elastic movement gives part of
    // the pull back. Pulled 100 too far right in a view of 100, offset is -100 and the content
    // ends about 35.5 past the edge.
    if (movement_ == MovementType::Elastic) {
        // Pulled past an edge: the content follows ever less.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

// Makes the next LateUpdate record a fresh baseline, without a callback or a velocity computed
// from a position held before the component was enabled.
void ScrollRect::OnEnable() { hasPrev_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2{};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    // A drag taken away from the scroll view (its receiver changed, or set to none) ends here,
    // so the content springs back and coasts as after a release.
    if (dragging_) {
        EventSystem* es = EventSystem::current();
        if (!es || es->pointer().pointerDrag.Get() != node()) dragging_ = false;
    }
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2{});
    if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        const Vector2 start = content->anchoredPosition();
        Vector2 position = start;
        for (int axis = 0; axis < 2; ++axis) {
            // The spring starts from the current velocity, so a release flows into it without a
            // jump. Speeds below 1 are cut to 0 here and in the inertia branch, so the motion
            // comes to an end.
            if (movement_ == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                At(position, axis) = Mathf::SmoothDamp(At(start, axis), At(start, axis) + At(offset, axis), speed,
                                                       elasticity_, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // The power makes the decay independent of frame rate: at a rate of 0.135, a
                // velocity of 1000 falls to about 367 after half a second, in one step or in many.
                At(velocity_, axis) *= std::pow(deceleration_, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        // The bounds still belong to start, so the step taken is passed as the delta.
        if (movement_ == MovementType::Clamped) position += CalculateOffset(position - start);
        SetContentAnchoredPosition(position);
    }
    // Must run before prevPosition_ is updated below. Blending evens out jerky frames: at dt =
    // 0.02 the weight is 0.2, so one frame shifts the velocity a fifth of the way.
    if (dragging_ && inertia_ && dt > 0 && hasPrev_) {
        const Vector2 fresh = (content->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        content->anchoredPosition() != prevPosition_) {
        // The previous values are stored after the callback, so a move a listener makes through
        // SetNormalizedPosition isn't reported again next frame.
        if (hasPrev_) onValueChanged_.Invoke(normalizedPosition());
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = content->anchoredPosition();
        hasPrev_ = true;
    }
}

float ScrollRect::NormalizedOn(int axis) const {
    UpdateBounds();
    const float hidden = SizeOf(contentBounds_, axis) - SizeOf(viewBounds_, axis);
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0.0001f) return MinOf(viewBounds_, axis) > MinOf(contentBounds_, axis) ? 1.0f : 0.0f;
    // With a view starting at 0, content starting at -50 and 200 hidden, this gives 50 / 200 =
    // 0.25.
    return (MinOf(viewBounds_, axis) - MinOf(contentBounds_, axis)) / hidden;
}

// Inverse of NormalizedOn: 0.25 with 200 hidden and the view starting at 0 asks for a content
// minimum of -50. It writes the position directly, so a locked axis moves too, and value isn't
// limited to 0..1.
void ScrollRect::SetNormalizedOn(int axis, float value) {
    RectTransform* content = content_.Get();
    if (!content) return;
    UpdateBounds();
    const float hidden = SizeOf(contentBounds_, axis) - SizeOf(viewBounds_, axis);
    const float wantedMin = MinOf(viewBounds_, axis) - value * hidden;
    const float delta = wantedMin - MinOf(contentBounds_, axis);
    if (std::fabs(delta) <= 0.001f) return;
    Vector2 p = content->anchoredPosition();
    At(p, axis) += delta;
    content->SetAnchoredPosition(p);
    UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() const { return Vector2{NormalizedOn(0), NormalizedOn(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedOn(0, v.x);
    SetNormalizedOn(1, v.y);
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOn(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOn(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }

void ScrollRect::Describe(Fields& f) {
    f.Field("content", content_);
    f.Field("viewport", viewport_);
    f.Field("horizontal", horizontal_);
    f.Field("vertical", vertical_);
    f.Field("movementType", movement_);
    f.Field("elasticity", elasticity_);
    f.Field("inertia", inertia_);
    f.Field("decelerationRate", deceleration_);
    f.Field("onValueChanged", onValueChanged_);
}

QLLBY_REGISTER_COMPONENT(ScrollRect);

}  // namespace platform

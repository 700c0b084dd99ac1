/*
 * Holds one number inside a range and mirrors it in the anchors of two optional rectangles.
 * Setters, pointer input and enabling all funnel into Set, which clamps, stores, redraws and then
 * notifies, so value_ and the visuals move together. Pointer handlers turn a screen position into
 * a fraction of a rectangle, and that fraction becomes a value through the same path. Loading
 * skips Set and only clamps.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/data/component_registry.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
// A new bound sends the current value back through Set: with value 0.2, a minimum of 0.5 moves it
// to 0.5 and notifies, while a value still in range only redraws.
void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
}

float Slider::ClampValue(float v) const {
    // The bounds may come in either order: with min_ 10 and max_ 0, an input of 12 becomes 10.
    v = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // Compared after clamping, so pushing past an end the value already sits at does not notify.
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateVisuals();
    // Runs last, so a listener that reads value() or the rectangles finds the new state.
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // Equal bounds leave no width to divide by, so the fraction is fixed at 0.
    if (Mathf::Approximately(min_, max_)) return 0;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(min_, max_, v)); }

void Slider::UpdateVisuals() {
    const float nv = normalizedValue();
    const int a = axis();
    if (RectTransform* f = fill_.Get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // At a fraction of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the other
        // axis stays fully stretched.
        if (reversed())
            (a == 0 ? mn.x : mn.y) = 1 - nv;
        else
            (a == 0 ? mx.x : mx.y) = nv;
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handle_.Get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        const float at = reversed() ? 1 - nv : nv;
        (a == 0 ? mn.x : mn.y) = at;
        (a == 0 ? mx.x : mx.y) = at;
        h->SetAnchors(mn, mx);
    }
}

// Maps the pointer to a fraction of the handle's parent, or of the fill's parent when there is no
// handle parent. With neither, the value stays as it is.
void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* clickRect = nullptr;
    if (RectTransform* h = handle_.Get()) clickRect = h->parentRect();
    if (!clickRect)
        if (RectTransform* f = fill_.Get()) clickRect = f->parentRect();
    if (!clickRect) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, e.position, e.pressEventCamera(), local))
        return;
    const Rect r = clickRect->rect();
    const int a = axis();
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // The rectangle's origin need not be 0: with r.x -50, width 200 and local.x 0, t is 0.25, or
    // 0.75 once reversed.
    float t = Mathf::Clamp01(((a == 0 ? local.x : local.y) - (a == 0 ? r.x : r.y)) / size);
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

// A slider follows the finger from the first pixel.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Applies the stored value to the rectangles without telling listeners.
    Set(value_, false);
}

void Slider::Describe(Fields& f) {
    Selectable::Describe(f);
    f.Field("fillRect", fill_);
    f.Field("handleRect", handle_);
    f.Field("direction", direction_);
    f.Field("minValue", min_);
    f.Field("maxValue", max_);
    f.Field("wholeNumbers", whole_);
    f.Field("value", value_);
    f.Field("onValueChanged", onValueChanged_);
    // Comes after the fields are read because it needs the loaded bounds and whole_; no listener
    // runs.
    if (f.reading()) value_ = ClampValue(value_);
}

QLLBY_REGISTER_COMPONENT(Slider);
[[maybe_unused]] static const bool kSliderMethods = ComponentRegistry::RegisterMethod<Slider>("SetValue", &Slider::SetValue);

}  // namespace platform

#pragma once
#include "platform/data/callback_list.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/rect_transform.h"

namespace platform {


// A value between minValue and maxValue, shown by anchoring the fill rectangle from the start
// edge to the value's fraction and the handle at it. Pressing or dragging on the slider sets the
// value from the pointer's place in the handle's (or the fill's) parent rectangle. onValueChanged
// gets the new value whenever it changes (authored entries marked dynamic receive it as arg).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    QLLBY_COMPONENT(Slider)

public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    RectTransform* fillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* r);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v);

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); onValueChanged runs when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    CallbackList<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void Describe(Fields& f) override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    Direction direction_ = Direction::LeftToRight;
    float min_ = 0;
    float max_ = 1;
    bool whole_ = false;
    float value_ = 0;
    CallbackList<float> onValueChanged_;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::Slider::Direction, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2},
                 {"TopToBottom", 3});

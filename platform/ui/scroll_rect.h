#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/rect.h"
#include "platform/data/callback_list.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/rect_transform.h"

namespace platform {


// A viewport onto a larger content rectangle (a direct child of the viewport) that the pointer
// drags. Elastic lets the content be pulled past its edges with growing resistance and springs it
// back (elasticity is the spring's smooth time); Clamped stops it at the edges; Unrestricted lets
// it go anywhere. After a release, inertia carries the content on at the drag's velocity, which
// decays by decelerationRate per second. Content smaller than the viewport rests where its pivot
// puts it. The drag handlers are virtual so subclasses extend them, and another control may hand
// a drag over by setting the event's pointerDrag to this node and calling OnBeginDrag.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    QLLBY_COMPONENT(ScrollRect)

public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    RectTransform* viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* r) { viewport_ = r; }
    // The viewport, or the scroll view's own rectangle without one.
    RectTransform* viewRect() const;
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movement_; }
    void SetMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float v) { deceleration_ = v; }

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2{}; }
    bool isDragging() const { return dragging_; }

    // 0 at the left / bottom end of the content, 1 at the right / top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    // The normalised position, whenever the content moved or a rectangle changed.
    CallbackList<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Describe(Fields& f) override;

protected:
    virtual void SetContentAnchoredPosition(Vector2 position);
    // Content and view rectangles in the view's local space, the content padded to the view's
    // size where it is smaller.
    void UpdateBounds() const;
    // How far the content must move for its edges to cover the view after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    CallbackList<Vector2> onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    mutable Rect viewBounds_;
    mutable Rect contentBounds_;
    Rect prevViewBounds_;
    Rect prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::ScrollRect::MovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2});

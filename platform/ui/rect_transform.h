#pragma once
#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/rect.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/data/enum_names.h"

namespace platform {

class Fields;

// The rectangle of a UI node inside its parent's rectangle. The anchors (fractions of the parent
// rectangle) give an anchor box; the node's size is that box's size plus sizeDelta, and its pivot
// (a fraction of its own size) sits at anchoredPosition from the anchor reference point, the
// point of the anchor box at the pivot's fraction. offsetMin/offsetMax are the lower-left and
// upper-right corners relative to their anchors; all four stay consistent.
//
// The node's local position is kept in step both ways: anchoredPosition writes move the node, and
// a write to the node's local position (tweens, SetParent keeping the world pose) reads back as a
// new anchoredPosition. When a rectangle changes size the rectangles below it follow at once, so
// world positions read through the node are right straight after a write. z is the node's.
//
// A rectangle whose parent has none measures its parent as an empty rectangle at the origin.
// The rectangle of a root canvas is driven by its Canvas (screen size and scale).
class RectTransform : public Component {
    QLLBY_COMPONENT(RectTransform)

public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    static RectTransform* Of(const Node* node);

    Vector2 anchorMin() const;
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const;
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const;
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const;
    void SetSizeDelta(Vector2 v);
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // In the pivot's local space: x, y is the lower-left corner relative to the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Size along an axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both to one parent edge, the near edge `inset` from it, `size` wide.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The RectTransform of the parent node, if any.
    RectTransform* parentRect() const;
    // Changes whenever this rectangle's own geometry changes (not its position).
    uint64_t geometryVersion() const { return geometryVersion_; }

    // Brings this rectangle and every one below it in step with their parents (the Layout phase
    // runs it each frame for nodes that were just attached).
    void SyncTree();

    void Describe(Fields& f) override;
    void Awake() override;
    void OnEnable() override;

private:
    friend class Canvas;
    // The anchor reference point in the parent's rectangle space.
    Vector2 AnchorReference(const Rect& parent) const;
    Rect ParentRectValue() const;
    void Sync() const;
    void Sync(Rect* parentRect) const;
    // After an own change: move the node, then let the rectangles below follow.
    void Apply(bool geometryChanged);
    // Used by a root canvas: the driven values, then the node placed by the canvas.
    void SetDriven(Vector2 sizeDelta);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchored_{0, 0};
    Vector2 sizeDelta_{100, 100};

    // What Sync last wrote or saw, to tell an outside write from a parent change.
    mutable bool synced_ = false;
    mutable bool positionFromAnchored_ = false;
    mutable Vector2 lastLocal_{0, 0};
    mutable Vector2 lastReference_{0, 0};
    mutable uint64_t lastParent_ = 0;
    uint64_t geometryVersion_ = 1;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::RectTransform::Edge, {"Left", 0}, {"Right", 1}, {"Top", 2}, {"Bottom", 3});

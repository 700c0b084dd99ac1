/*
 * Keeps two descriptions of a UI rectangle in step: the node's local position, and the anchors,
 * pivot, anchored position and size delta measured against the parent's rectangle. Getters here go
 * through Sync, which detects which side changed since the last look and updates the other.
 * Setters call Sync, write their field and then call Apply, which moves the node and settles the
 * rectangles below it. Where a canvas on the node drives the rectangle, the canvas supplies the
 * geometry instead.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/canvas.h"

namespace platform {

RectTransform* RectTransform::Of(const Node* node) { return node ? node->GetComponent<RectTransform>() : nullptr; }

RectTransform* RectTransform::parentRect() const {
    Node* n = node();
    return n && n->parent() ? n->parent()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectValue() const {
    // Only the direct parent counts. Without a rectangle there, the anchors have no extent to
    // spread over and sizeDelta alone gives the size.
    if (RectTransform* p = parentRect()) return p->rect();
    return Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 size{parent.width, parent.height};
    const Vector2 origin{parent.x, parent.y};
    const Vector2 aMin = origin + Vector2::Scale(anchorMin_, size);
    const Vector2 aMax = origin + Vector2::Scale(anchorMax_, size);
    // The pivot picks a point between the two anchors. For a parent spanning -100 to 100, anchors
    // 0 and 1 with pivot 0.5 give 0, while both anchors at 1 give 100.
    return aMin + Vector2::Scale(aMax - aMin, pivot_);
}

void RectTransform::Sync() const { Sync(nullptr); }

// Hands back the parent's rectangle it measured from, so that a caller needing it too does not
// measure the chain above again (twice a level grows with the depth's power of two).
void RectTransform::Sync(Rect* parentRect) const {
    Node* n = node();
    if (!n) return;
    if (Canvas* c = n->GetComponent<Canvas>(); c && c->drivesRect()) {
        // The canvas writes to this object, hence the cast in a const method. Returning afterwards
        // keeps the anchor arithmetic below from moving the node again.
        c->Drive(const_cast<RectTransform&>(*this));
        if (parentRect) *parentRect = ParentRectValue();
        return;
    }
    const Rect parent = ParentRectValue();
    if (parentRect) *parentRect = parent;
    const Vector2 ref = AnchorReference(parent);
    const uint64_t parentId = n->parent() ? n->parent()->GetInstanceID() : 0;
    const Vector3 local = n->localPosition();
    auto place = [&](Vector2 p) {
        if (p.x != local.x || p.y != local.y) n->SetLocalPosition(Vector3{p.x, p.y, local.z});
    };
    // On the first sync there is no snapshot to compare with: values that were read or set place
    // the node, otherwise the node's present position is adopted.
    if (!synced_) {
        if (positionFromAnchored_)
            place(ref + anchored_);
        else
            anchored_ = local.xy() - ref;
    } else if (local.x != lastLocal_.x || local.y != lastLocal_.y) {
        // Someone moved the node itself: its new place is the truth.
        anchored_ = local.xy() - ref;
    } else if (ref != lastReference_ || parentId != lastParent_) {
        // Only the parent side changed, so the anchored position holds and the node follows: a
        // reference going from 100 to 150 with 10 anchored moves the node from 110 to 160.
        place(ref + anchored_);
    }
    synced_ = true;
    lastReference_ = ref;
    lastParent_ = parentId;
    // Read back after placing, so the next Sync does not take this write for an outside move.
    lastLocal_ = n->localPosition().xy();
}

namespace {
// Rectangles below `n`, through nodes without one (those measure as empty for their children).
void SyncBelow(const Node* n) {
    for (int i = 0; i < n->childCount(); ++i) {
        const Node* child = n->GetChild(i);
        if (auto* rt = child->GetComponent<RectTransform>())
            rt->SyncTree();
        else
            SyncBelow(child);
    }
}
}  // namespace

void RectTransform::Apply(bool geometryChanged) {
    // The version counts changes of shape; a plain move leaves it alone.
    if (geometryChanged) ++geometryVersion_;
    Node* n = node();
    if (!n) return;
    if (Canvas* c = n->GetComponent<Canvas>(); c && c->drivesRect()) {
        c->Drive(*this);
    } else {
        // The fields are the truth here, so the node is placed without asking which side changed.
        // A setter that skipped Sync beforehand would overwrite an outside move.
        const Vector2 ref = AnchorReference(ParentRectValue());
        const Vector3 local = n->localPosition();
        const Vector2 p = ref + anchored_;
        if (p.x != local.x || p.y != local.y) n->SetLocalPosition(Vector3{p.x, p.y, local.z});
        synced_ = true;
        positionFromAnchored_ = true;
        lastReference_ = ref;
        lastParent_ = n->parent() ? n->parent()->GetInstanceID() : 0;
        lastLocal_ = n->localPosition().xy();
    }
    // Rectangles below may depend on this one, and their nodes would keep old positions until
    // someone queried them.
    SyncBelow(n);
}

void RectTransform::SyncTree() {
    Sync();
    if (Node* n = node()) SyncBelow(n);
}

void RectTransform::SetDriven(Vector2 sizeDelta) {
    const Vector2 zero{0, 0}, half{0.5f, 0.5f};
    // Compared before writing, so driving with the same values again does not count as a change.
    if (anchorMin_ != zero || anchorMax_ != zero || pivot_ != half || sizeDelta_ != sizeDelta) ++geometryVersion_;
    anchorMin_ = anchorMax_ = zero;
    pivot_ = half;
    sizeDelta_ = sizeDelta;
    if (Node* n = node()) {
        // The anchored position is copied from the node, so the node has to be in place before
        // this call.
        anchored_ = n->localPosition().xy();
        lastLocal_ = anchored_;
        lastReference_ = zero;
        lastParent_ = n->parent() ? n->parent()->GetInstanceID() : 0;
    }
    synced_ = true;
}

Vector2 RectTransform::anchorMin() const {
    Sync();
    return anchorMin_;
}
void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    anchorMin_ = v;
    Apply(true);
}
Vector2 RectTransform::anchorMax() const {
    Sync();
    return anchorMax_;
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Apply(true);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    // Applying once for both anchors keeps the rectangles below from settling on a half-changed
    // state.
    Apply(true);
}
Vector2 RectTransform::pivot() const {
    Sync();
    return pivot_;
}
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Apply(true);
}
Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchored_ = v;
    Apply(false);
}
Vector3 RectTransform::anchoredPosition3D() const {
    Sync();
    return Vector3{anchored_.x, anchored_.y, node() ? node()->localPosition().z : 0.0f};
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Sync();
    anchored_ = v.xy();
    if (Node* n = node(); n && n->localPosition().z != v.z) {
        Vector3 p = n->localPosition();
        p.z = v.z;
        // Depth goes to the node before Apply, which carries over whatever z the node has.
        n->SetLocalPosition(p);
        lastLocal_ = p.xy();
    }
    Apply(false);
}
Vector2 RectTransform::sizeDelta() const {
    Sync();
    return sizeDelta_;
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    Apply(true);
}

Vector2 RectTransform::offsetMin() const {
    Sync();
    return anchored_ - Vector2::Scale(sizeDelta_, pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
    Sync();
    // Moves the lower-left corner and holds the upper-right. With size 100, pivot 0.5 and anchored
    // 0, going from -50 to -30 gives size 80 and anchored 10, so the upper edge stays at 50.
    const Vector2 offset = v - (anchored_ - Vector2::Scale(sizeDelta_, pivot_));
    sizeDelta_ -= offset;
    anchored_ += Vector2::Scale(offset, Vector2{1, 1} - pivot_);
    Apply(true);
}
Vector2 RectTransform::offsetMax() const {
    Sync();
    return anchored_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Sync();
    const Vector2 offset = v - (anchored_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_));
    sizeDelta_ += offset;
    // Shifting by the pivot's share of the growth holds the lower-left corner in place.
    anchored_ += Vector2::Scale(offset, pivot_);
    Apply(true);
}

Rect RectTransform::rect() const {
    Rect p{};
    Sync(&p);
    // Anchors at 0.25 and 0.75 in a parent 200 wide span 100; a delta of 20 makes the width 120.
    // The origin is the pivot, so at 0.5 the rectangle starts at -60.
    const Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, Vector2{p.width, p.height}) + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    // The order is bottom left, top left, top right, bottom right, and GetWorldCorners keeps it.
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    if (Node* n = node())
        for (auto& p : c) p = n->TransformPoint(p);
    return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect p{};
    Sync(&p);
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = i == 0 ? p.width : p.height;
    const float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    // Solves the sum in rect() for the delta: width 120 over a span of 0.5 in a parent 200 wide
    // needs 20.
    if (i == 0)
        sizeDelta_.x = size - parentSize * span;
    else
        sizeDelta_.y = size - parentSize * span;
    Apply(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    if (vertical) {
        // Both anchors move to the edge, which ends any stretching on this axis; the other axis is
        // untouched.
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        // From a far edge, positions run negative: top inset 10, size 40 and pivot 0.5 give -10 -
        // 20 = -30.
        anchored_.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    } else {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        anchored_.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    }
    Apply(true);
}

void RectTransform::Describe(Fields& f) {
    // Writing needs values that include outside moves of the node; reading is about to replace
    // them.
    if (!f.reading()) Sync();
    f.Field("anchorMin", anchorMin_);
    f.Field("anchorMax", anchorMax_);
    f.Field("pivot", pivot_);
    const float z = node() ? node()->localPosition().z : 0.0f;
    Vector3 ap{anchored_.x, anchored_.y, z};
    f.Field("anchoredPosition", ap);
    f.Field("sizeDelta", sizeDelta_);
    if (!f.reading()) return;
    anchored_ = ap.xy();
    // Edge offsets may be authored instead of (or after) position and size.
    Vector2 om{NAN, NAN}, oM{NAN, NAN};
    // NaN that survives the read means the offset was not given. Each offset holds the opposite
    // corner, so applying both in turn keeps both.
    f.Field("offsetMin", om);
    f.Field("offsetMax", oM);
    if (!std::isnan(om.x) && !std::isnan(om.y)) {
        const Vector2 offset = om - (anchored_ - Vector2::Scale(sizeDelta_, pivot_));
        sizeDelta_ -= offset;
        anchored_ += Vector2::Scale(offset, Vector2{1, 1} - pivot_);
    }
    if (!std::isnan(oM.x) && !std::isnan(oM.y)) {
        const Vector2 offset = oM - (anchored_ + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_));
        sizeDelta_ += offset;
        anchored_ += Vector2::Scale(offset, pivot_);
    }
    positionFromAnchored_ = true;
    // Placing is left to the next Sync, which then moves the node to the values just read.
    synced_ = false;
    ++geometryVersion_;
    if (Node* n = node(); n && ap.z != z) n->SetLocalPosition(Vector3{n->localPosition().x, n->localPosition().y, ap.z});
}

void RectTransform::Awake() { Sync(); }

void RectTransform::OnEnable() { SyncTree(); }

QLLBY_REGISTER_COMPONENT(RectTransform);

}  // namespace platform

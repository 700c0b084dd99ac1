/*
 * Reads and changes a RectTransform's position, size, scale and rotation, and tests it against the
 * screen or its root. Relative changes read the current value and write it back through a basic
 * setter; SetWidth, MultiplySize, SetMaxSize and their kin all end in one SetSize. The last part
 * works in the root's units, dividing the root's anchored position by its scale. The rect
 * arguments are not tested for null, save canvasRt in ScreenToAnchoredPos.
 */
#include "framework/ext/render/rect_transform_extensions.h"

#include <algorithm>
#include <cmath>

#include "framework/ext/value/float_ext.h"
#include "framework/ext/value/rect_ext.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "platform/core/random.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform_utility.h"

using platform::Camera;
using platform::Log;
using platform::Quaternion;
using platform::Rect;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

namespace {
// A zero divisor returns the dividend unchanged, as if the scale were 1, so a root scaled to zero
// cannot put infinities into positions.
float SafeDiv(float a, float b) { return b == 0.0f ? a : a / b; }
Vector2 Scale2(const RectTransform* rt) { return {rt->node()->localScale().x, rt->node()->localScale().y}; }
}  // namespace

// --- position ---------------------------------------------------------------------------------

Vector2 RectTransformExtensions::Pos(const RectTransform* rt) { return rt->anchoredPosition(); }
void RectTransformExtensions::SetPos(RectTransform* rt, Vector2 pos) { rt->SetAnchoredPosition(pos); }
void RectTransformExtensions::SetPos(RectTransform* rt, std::span<const float> pos) {
    // A short array changes nothing; elements past the second are ignored.
    if (pos.size() < 2) return;
    rt->SetAnchoredPosition({pos[0], pos[1]});
}
float RectTransformExtensions::X(const RectTransform* rt) { return rt->anchoredPosition().x; }
float RectTransformExtensions::Y(const RectTransform* rt) { return rt->anchoredPosition().y; }
// Writes both axes at once, so the current y is read back and passed along unchanged.
void RectTransformExtensions::SetX(RectTransform* rt, float x) { rt->SetAnchoredPosition({x, Y(rt)}); }
void RectTransformExtensions::SetY(RectTransform* rt, float y) { rt->SetAnchoredPosition({X(rt), y}); }
void RectTransformExtensions::AddPos(RectTransform* rt, Vector2 offset) { SetPos(rt, Pos(rt) + offset); }
void RectTransformExtensions::AddPosX(RectTransform* rt, float dx) { SetX(rt, X(rt) + dx); }
void RectTransformExtensions::AddPosY(RectTransform* rt, float dy) { SetY(rt, Y(rt) + dy); }

void RectTransformExtensions::Clamp(RectTransform* rt, Vector2 min, Vector2 max) {
    Vector2 p = Pos(rt);
    // The lower bound is tested first, and crossed bounds are still defined, unlike with
    // std::clamp: between 10 and 5, a value of 7 gives 10 and 12 gives 5.
    auto clamp1 = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    SetPos(rt, {clamp1(p.x, min.x, max.x), clamp1(p.y, min.y, max.y)});
}

// The four edge setters each change one component of an offset and write its other component back,
// so they can be called in any order.
RectTransform* RectTransformExtensions::SetLeft(RectTransform* rt, float left) {
    rt->SetOffsetMin({left, rt->offsetMin().y});
    return rt;
}
RectTransform* RectTransformExtensions::SetRight(RectTransform* rt, float right) {
    // The inset counts inwards while offsetMax grows outwards, hence the sign: a right inset of 20
    // is stored as -20. SetTop does the same for y.
    rt->SetOffsetMax({-right, rt->offsetMax().y});
    return rt;
}
RectTransform* RectTransformExtensions::SetTop(RectTransform* rt, float top) {
    rt->SetOffsetMax({rt->offsetMax().x, -top});
    return rt;
}
RectTransform* RectTransformExtensions::SetBottom(RectTransform* rt, float bottom) {
    rt->SetOffsetMin({rt->offsetMin().x, bottom});
    return rt;
}

// Fills the parent: the anchors go to its corners first, and the zero insets are then measured
// from those anchors. With other anchors the same insets would fit the rect to a different area.
RectTransform* RectTransformExtensions::Stretch(RectTransform* rt) {
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    SetLeft(rt, 0);
    SetRight(rt, 0);
    SetTop(rt, 0);
    SetBottom(rt, 0);
    return rt;
}

// Resets position, scale and rotation only; size, anchors and pivot stay.
RectTransform* RectTransformExtensions::Normalize(RectTransform* rt) {
    rt->SetAnchoredPosition({0, 0});
    rt->node()->SetLocalScale({1, 1, 0});
    rt->node()->SetLocalRotation(Quaternion::identity());
    return rt;
}

Vector2 RectTransformExtensions::ScreenToAnchoredPos(const RectTransform* canvasRt, Vector2 screenPos) {
    const Camera* cam = Camera::main();
    // The fallback equals the result for the screen centre, so a caller cannot tell a missing
    // camera or canvas from a real centre point.
    if (!cam || !canvasRt) return {0, 0};
    Vector3 v = cam->ScreenToViewportPoint(Vector3{screenPos.x, screenPos.y, 0});
    Vector2 s = canvasRt->sizeDelta();
    // The viewport runs from 0 to 1, and taking off half the size moves the origin to the canvas
    // centre. On an 800x600 canvas the screen centre gives (0, 0) and the top right corner (400,
    // 300).
    return {v.x * s.x - s.x * 0.5f, v.y * s.y - s.y * 0.5f};
}

void RectTransformExtensions::SetFromScreenPos(RectTransform* rt, const RectTransform* canvasRt, Vector2 screenPos) {
    SetPos(rt, ScreenToAnchoredPos(canvasRt, screenPos));
}

Vector3 RectTransformExtensions::ScreenToWorldPos(const RectTransform* rt, Vector2 screenPos, const Camera* cam) {
    Vector3 world;
    // A failed conversion gives the zero vector, which looks the same as a real hit at the origin.
    if (!platform::RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screenPos, cam, world)) return {};
    return world;
}

Vector3 RectTransformExtensions::ScreenToLocalPos(const RectTransform* rt, Vector2 screenPos, const Camera* cam) {
    Vector2 local;
    if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPos, cam, local)) return {};
    return {local.x, local.y, 0};
}

bool RectTransformExtensions::IsPointInRect(const RectTransform* rt, Vector2 screenPos, const Camera* cam) {
    return platform::RectTransformUtility::RectangleContainsScreenPoint(rt, screenPos, cam);
}

float RectTransformExtensions::Distance(const RectTransform* rt, const RectTransform* other) {
    // World positions are used, so the two rects may have different parents; z is left out.
    Vector3 a = rt->node()->position();
    Vector3 b = other->node()->position();
    return Vector2::Distance({a.x, a.y}, {b.x, b.y});
}

// Tells on which side of the other rect this one lies, axis by axis, with a tie counting as -1:
// (5, 0) against (3, 0) gives (1, -1). It compares anchored positions, so both rects need the same
// parent and anchors for the answer to mean anything.
Vector2 RectTransformExtensions::PivotAgainstOther(const RectTransform* rt, const RectTransform* other) {
    Vector2 a = Pos(rt), b = Pos(other);
    return {a.x > b.x ? 1.0f : -1.0f, a.y > b.y ? 1.0f : -1.0f};
}

// --- size -------------------------------------------------------------------------------------

Vector2 RectTransformExtensions::Size(const RectTransform* rt, bool shouldRound) {
    // Uses the resolved rectangle rather than sizeDelta, which for stretched anchors holds only
    // the difference from the anchor area.
    Rect r = rt->rect();
    if (!shouldRound) return {r.width, r.height};
    return {FloatExt::Round(r.width, 2), FloatExt::Round(r.height, 2)};
}
float RectTransformExtensions::Width(const RectTransform* rt) { return rt->rect().width; }
float RectTransformExtensions::Height(const RectTransform* rt) { return rt->rect().height; }

// Shares the growth between the two offsets by pivot, so the pivot point stays where it is. Going
// from width 100 to 140 with pivot x 0.25 moves the left edge out by 10 and the right edge by 30.
// Working from the difference makes it hold for stretched anchors as well.
RectTransform* RectTransformExtensions::SetSize(RectTransform* rt, Vector2 newSize) {
    Vector2 old = Size(rt);
    Vector2 d = newSize - old;
    Vector2 p = rt->pivot();
    Vector2 omin = rt->offsetMin();
    Vector2 omax = rt->offsetMax();
    rt->SetOffsetMin({omin.x - d.x * p.x, omin.y - d.y * p.y});
    rt->SetOffsetMax({omax.x + d.x * (1 - p.x), omax.y + d.y * (1 - p.y)});
    return rt;
}
RectTransform* RectTransformExtensions::SetSize(RectTransform* rt, float width, float height) {
    return SetSize(rt, Vector2{width, height});
}
RectTransform* RectTransformExtensions::SetSize(RectTransform* rt, const RectTransform* other) {
    return SetSize(rt, Size(other));
}
void RectTransformExtensions::SetSize(RectTransform* rt, const Rect& rect, bool ignorePos) {
    // The rect's x and y are taken as the anchored position, not as a corner.
    if (!ignorePos) rt->SetAnchoredPosition({rect.x, rect.y});
    SetSize(rt, Vector2{rect.width, rect.height});
}
// Passing the current height makes the vertical difference zero, so only the horizontal offsets
// move.
void RectTransformExtensions::SetWidth(RectTransform* rt, float newSize) { SetSize(rt, Vector2{newSize, Height(rt)}); }
void RectTransformExtensions::SetHeight(RectTransform* rt, float newSize) { SetSize(rt, Vector2{Width(rt), newSize}); }
void RectTransformExtensions::AddWidth(RectTransform* rt, float w) { SetWidth(rt, Width(rt) + w); }
void RectTransformExtensions::MultiplySize(RectTransform* rt, float factor) { SetSize(rt, Size(rt) * factor); }
void RectTransformExtensions::DivideSize(RectTransform* rt, float factor) {
    // Dividing by zero would write infinite or NaN offsets, so the size is left alone.
    if (factor == 0) {
        Log::Error("RectTransformExtensions.DivideSize: by zero refused");
        return;
    }
    SetSize(rt, Size(rt) / factor);
}

void RectTransformExtensions::SetMaxSize(RectTransform* rt, float maxSize) {
    Vector2 s = Size(rt);
    float larger = std::max(s.x, s.y);
    // One factor for both sides keeps the proportions: 200x100 with a limit of 50 becomes 50x25.
    // Smaller rects are never enlarged. The test for a positive side prevents a division by zero
    // when an empty rect meets a negative limit.
    if (larger > maxSize && larger > 0) SetSize(rt, s * (maxSize / larger));
}

void RectTransformExtensions::SetOneOfSize(RectTransform* rt, int idx, float value) {
    if (idx == 0)
        SetWidth(rt, value);
    else if (idx == 1)
        SetHeight(rt, value);
    else
        Log::Error("RectTransformExtensions.SetOneOfSize: index ", idx, " out of range");
}

RectTransform* RectTransformExtensions::SetPivot(RectTransform* rt, Vector2 pivot) {
    rt->SetPivot(pivot);
    return rt;
}

// Takes over size, scale and anchored position, but not anchors, pivot or rotation. The two rects
// therefore coincide only if those, and their parents, already agree.
void RectTransformExtensions::Copy(RectTransform* rt, const RectTransform* other) {
    SetSize(rt, other);
    SetScale(rt, Scale(other));
    rt->SetAnchoredPosition(other->anchoredPosition());
}

// Turns a fraction of the rect into a distance: anchor (0.5, 1) on a 200x50 rect gives (100, 50).
Vector2 RectTransformExtensions::AnchorFromSize(const RectTransform* rt, Vector2 anchor) {
    Vector2 s = Size(rt);
    return {anchor.x * s.x, anchor.y * s.y};
}

// --- scale and rotation -----------------------------------------------------------------------

Vector2 RectTransformExtensions::Scale(const RectTransform* rt) { return Scale2(rt); }
// The other SetScale overloads, the single-axis setters and SetDefaultScale end here, so each of
// them also writes a z scale of 0.
void RectTransformExtensions::SetScale(RectTransform* rt, Vector2 scale) {
    rt->node()->SetLocalScale({scale.x, scale.y, 0});
}
void RectTransformExtensions::SetScale(RectTransform* rt, float x, float y) { SetScale(rt, Vector2{x, y}); }
void RectTransformExtensions::SetScale(RectTransform* rt, std::span<const float> scale) {
    if (scale.size() < 2) return;
    SetScale(rt, Vector2{scale[0], scale[1]});
}
void RectTransformExtensions::SetScale(RectTransform* rt, float scale) { SetScale(rt, Vector2{scale, scale}); }
// The y passed on is the current local scale, so only x changes.
void RectTransformExtensions::SetScaleX(RectTransform* rt, float x) { SetScale(rt, Vector2{x, Scale2(rt).y}); }
void RectTransformExtensions::SetScaleY(RectTransform* rt, float y) { SetScale(rt, Vector2{Scale2(rt).x, y}); }
void RectTransformExtensions::SetDefaultScale(RectTransform* rt) { SetScale(rt, Vector2{1, 1}); }

float RectTransformExtensions::Rotation(const RectTransform* rt) { return TransformExt::LocalRotation(rt->node()); }
RectTransform* RectTransformExtensions::SetRotation(RectTransform* rt, float angle) {
    rt->node()->SetLocalRotation(Quaternion::Euler(0, 0, angle));
    return rt;
}
// Only the first element is used, as the z angle in degrees; an empty array changes nothing.
void RectTransformExtensions::SetRotation(RectTransform* rt, std::span<const float> vals) {
    if (vals.empty()) return;
    SetRotation(rt, vals[0]);
}
// Sets the world rotation, whereas the overloads that take an angle set the local one; under a
// rotated parent the same angle gives different results.
void RectTransformExtensions::SetRotation(RectTransform* rt, const Vector3& eulerAngles) {
    rt->node()->SetRotation(Quaternion::Euler(eulerAngles));
}
RectTransform* RectTransformExtensions::AddRotation(RectTransform* rt, float delta) {
    return SetRotation(rt, Rotation(rt) + delta);
}
void RectTransformExtensions::RandomizeRotation(RectTransform* rt, float min, float max) {
    // The drawn angle replaces the current one; it is not added to it.
    SetRotation(rt, platform::Random::Range(min, max));
}

// --- world rectangle and visibility -----------------------------------------------------------

Rect RectTransformExtensions::RectWorldPos(const RectTransform* rt) {
    // Corner 0 is the bottom left, which becomes the rect's origin, and the size is the local size
    // times the accumulated scale: a width of 100 under a scale of 0.5 gives 50. The result
    // describes the rect as long as it is not rotated.
    auto corners = rt->GetWorldCorners();
    Vector3 lossy = rt->node()->lossyScale();
    Rect local = rt->rect();
    return Rect{corners[0].x, corners[0].y, lossy.x * local.width, lossy.y * local.height};
}

bool RectTransformExtensions::Intersects(const RectTransform* rt1, const RectTransform* rt2) {
    return RectExt::Intersects(RectWorldPos(rt1), RectWorldPos(rt2));
}

int RectTransformExtensions::CountCornersVisibleFrom(const RectTransform* rt, const Camera* camera) {
    // Without a camera the count is 0, so both visibility tests below answer false.
    if (!camera) return 0;
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    int visible = 0;
    for (const Vector3& c : rt->GetWorldCorners()) {
        Vector3 s = camera->WorldToScreenPoint(c);
        // The lower edge is included and the upper one is not: on a screen 1920 wide, x 0 counts
        // as visible and x 1920 does not.
        if (s.x >= 0 && s.x < w && s.y >= 0 && s.y < h) ++visible;
    }
    return visible;
}

bool RectTransformExtensions::IsFullyVisibleFrom(const RectTransform* rt, const Camera* camera) {
    return CountCornersVisibleFrom(rt, camera) == 4;
}

// Needs at least one corner on the screen; an overlap with no corner inside does not count.
bool RectTransformExtensions::IsVisibleFrom(const RectTransform* rt, const Camera* camera) {
    return CountCornersVisibleFrom(rt, camera) > 0;
}

// --- positions against the root ---------------------------------------------------------------

const RectTransform* RectTransformExtensions::Root(const RectTransform* rt) {
    const RectTransform* root = RectTransform::Of(rt->node()->root());
    // When the topmost node has no RectTransform the rect stands in for it, so callers can use the
    // result without a null test.
    return root ? root : rt;
}

std::vector<const RectTransform*> RectTransformExtensions::AncestorsBelowRoot(const RectTransform* rt) {
    std::vector<const RectTransform*> out;
    const platform::Node* root = rt->node()->root();
    // Climbs from the nearest parent and stops before the root, leaving out the rect itself. Nodes
    // without a RectTransform are passed over. For the root itself the parent is null, so the list
    // is empty.
    for (const platform::Node* n = rt->node()->parent(); n && n != root; n = n->parent())
        if (const RectTransform* a = RectTransform::Of(n)) out.push_back(a);
    return out;
}

Vector2 RectTransformExtensions::GetScaledPos(const RectTransform* rt, Vector2 screenPos) {
    // Divides by the root's scale to get from screen pixels to the root's units: 300 under a scale
    // of 2 gives 150.
    Vector2 s = Scale2(Root(rt));
    return {SafeDiv(screenPos.x, s.x), SafeDiv(screenPos.y, s.y)};
}

void RectTransformExtensions::SetScaledPos(RectTransform* rt, Vector2 screenPos) {
    // The converted value is added to the current anchored position, so a second call with the
    // same argument moves the rect again.
    AddPos(rt, GetScaledPos(rt, screenPos));
}

// For a root whose anchored position is its centre on the screen, this is half its extent in its
// own units: (960, 540) at scale 2 gives (480, 270).
Vector2 RectTransformExtensions::CenterRootPoint(const RectTransform* rt) {
    const RectTransform* root = Root(rt);
    Vector2 p = root->anchoredPosition();
    Vector2 s = Scale2(root);
    return {SafeDiv(p.x, s.x), SafeDiv(p.y, s.y)};
}

// Each component of m picks a side: 1 puts the rect's edge flush with the right or top, -1 with
// the left or bottom, and 0 leaves just the offset. With a centre point of 480, a width of 100 and
// no offset, x becomes 430 for 1 and -430 for -1. This assumes centred anchors and pivot.
Vector2 RectTransformExtensions::AnchoredPosFromRoot(const RectTransform* rt, Vector2 m, Vector2 offset) {
    Vector2 c = CenterRootPoint(rt);
    return {offset.x + m.x * c.x - m.x * Width(rt) * 0.5f, offset.y + m.y * c.y - m.y * Height(rt) * 0.5f};
}

// Adds the ancestors' anchored positions as they are, without applying their scales, and leaves
// out the rect's own position, which IsOutOfScreen adds itself.
Vector2 RectTransformExtensions::OffsetToRoot(const RectTransform* rt) {
    Vector2 sum{0, 0};
    for (const RectTransform* a : AncestorsBelowRoot(rt)) sum += a->anchoredPosition();
    return sum;
}

bool RectTransformExtensions::IsOutOfWidth(const RectTransform* rt) {
    const RectTransform* root = Root(rt);
    float s = 0;
    for (const RectTransform* a : AncestorsBelowRoot(rt)) s += a->anchoredPosition().x;
    const float w = Width(rt);
    // Amounts to half the root's width being less than half the rect plus its distance from the
    // centre. With 480 and a width of 100 the test is 530 < 100 + distance, so the rect is out
    // once it is more than 430 away on either side. Touching the edge still counts as inside.
    return SafeDiv(root->anchoredPosition().x, Scale2(root).x) + w * 0.5f < w + std::fabs(s + X(rt));
}

bool RectTransformExtensions::IsOutOfHeight(const RectTransform* rt, Vector2 offsetPos) {
    const RectTransform* root = Root(rt);
    const float h = Height(rt);
    // The same test for y, except that the caller supplies the ancestors' share in offsetPos.y,
    // where IsOutOfWidth sums it itself. With 270 and a height of 40, the rect is out beyond a
    // distance of 250.
    return SafeDiv(root->anchoredPosition().y, Scale2(root).y) + h * 0.5f < h + std::fabs(offsetPos.y + Y(rt));
}

bool RectTransformExtensions::IsOutOfScreen(const RectTransform* rt, int axis, float ofst, float& diff) {
    // Cleared first, so a refused axis returns false with a diff of 0.
    diff = 0;
    Vector2 o = OffsetToRoot(rt);
    Vector2 a = Pos(rt);
    const RectTransform* root = Root(rt);
    float v, limit;
    if (axis == 0) {
        v = std::fabs(o.x + a.x + ofst) + Width(rt);
        limit = Width(root) * 0.5f;
    } else if (axis == 1) {
        v = std::fabs(o.y + a.y + ofst) + Height(rt) * 0.5f;
        limit = Height(root) * 0.5f;
    } else {
        Log::Error("RectTransformExtensions.IsOutOfScreen: axis ", axis, " out of range");
        return false;
    }
    // A positive diff is how far the rect sticks out, a negative one how much room is left. On
    // axis 1, a rect 100 high at a summed y of 500 under a root 1080 high gives 550 against 540,
    // so diff is 10 and the result true. Exactly on the limit is not out.
    diff = v - limit;
    return v > limit;
}

/*
 * Declares static helpers that hold no state of their own: what they change lives in the
 * RectTransform passed in. Queries take a const pointer and setters a mutable one, so a signature
 * shows which argument a call may write. Some setters hand back a RectTransform pointer, which
 * lets calls nest, while the void ones end such a chain. World, local and visibility tests get
 * their camera from the caller, whereas the anchored conversions take the canvas rectangle
 * instead. Root falls back to the rectangle itself, so a rectangle without a canvas still has a
 * root.
 */
#pragma once
#include <span>
#include <vector>

#include "platform/core/rect.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

// UI rectangles: anchored position, size about the pivot, edges, scale (z always 0), rotation,
// screen conversions and visibility. Screen-based helpers return neutral values when there is no
// camera to convert through.
class RectTransformExtensions {
public:
    using RectTransform = platform::RectTransform;
    using Vector2 = platform::Vector2;
    using Vector3 = platform::Vector3;
    using Camera = platform::Camera;

    // --- position ---------------------------------------------------------------------------
    static Vector2 Pos(const RectTransform* rt);
    static void SetPos(RectTransform* rt, Vector2 pos);
    // The span only borrows the caller's floats, so they need to stay alive just for the call. The
    // same holds for the span forms of SetScale and SetRotation.
    static void SetPos(RectTransform* rt, std::span<const float> pos);
    static float X(const RectTransform* rt);
    static float Y(const RectTransform* rt);
    static void SetX(RectTransform* rt, float x);
    static void SetY(RectTransform* rt, float y);
    static void AddPos(RectTransform* rt, Vector2 offset);
    static void AddPosX(RectTransform* rt, float dx);
    static void AddPosY(RectTransform* rt, float dy);
    static void Clamp(RectTransform* rt, Vector2 min, Vector2 max);
    static RectTransform* SetLeft(RectTransform* rt, float left);
    static RectTransform* SetRight(RectTransform* rt, float right);
    static RectTransform* SetTop(RectTransform* rt, float top);
    static RectTransform* SetBottom(RectTransform* rt, float bottom);
    static RectTransform* Stretch(RectTransform* rt);
    static RectTransform* Normalize(RectTransform* rt);
    static Vector2 ScreenToAnchoredPos(const RectTransform* canvasRt, Vector2 screenPos);
    // The rectangle being moved comes first and the canvas, which is only read, second. Two
    // mutable pointers passed in the wrong order would still compile.
    static void SetFromScreenPos(RectTransform* rt, const RectTransform* canvasRt, Vector2 screenPos);
    // The camera is an explicit argument here, unlike in ScreenToAnchoredPos. A neutral result may
    // look like a real position, so a caller that must tell them apart checks the camera first.
    static Vector3 ScreenToWorldPos(const RectTransform* rt, Vector2 screenPos, const Camera* cam);
    static Vector3 ScreenToLocalPos(const RectTransform* rt, Vector2 screenPos, const Camera* cam);
    static bool IsPointInRect(const RectTransform* rt, Vector2 screenPos, const Camera* cam);
    static float Distance(const RectTransform* rt, const RectTransform* other);
    static Vector2 PivotAgainstOther(const RectTransform* rt, const RectTransform* other);

    // --- size -------------------------------------------------------------------------------
    static Vector2 Size(const RectTransform* rt, bool shouldRound = false);
    static float Width(const RectTransform* rt);
    static float Height(const RectTransform* rt);
    // Grows or shrinks about the pivot, which stays in place, for any anchors.
    static RectTransform* SetSize(RectTransform* rt, Vector2 newSize);
    // With the pivot at x 0.25, a width of 100 reaches 25 left and 75 right of it. Setting 140
    // makes that 35 and 105, so the left edge moves by 10 and the right edge by 30.
    static RectTransform* SetSize(RectTransform* rt, float width, float height);
    static RectTransform* SetSize(RectTransform* rt, const RectTransform* other);
    // Returns nothing, unlike the other SetSize overloads, so it can only be the outermost call of
    // a nested chain.
    static void SetSize(RectTransform* rt, const platform::Rect& rect, bool ignorePos);
    static void SetWidth(RectTransform* rt, float newSize);
    static void SetHeight(RectTransform* rt, float newSize);
    static void AddWidth(RectTransform* rt, float w);
    static void MultiplySize(RectTransform* rt, float factor);
    static void DivideSize(RectTransform* rt, float factor);
    static void SetMaxSize(RectTransform* rt, float maxSize);
    // 0: width, 1: height; other indexes are refused with an error line.
    static void SetOneOfSize(RectTransform* rt, int idx, float value);
    // Order matters when combined with SetSize, which resizes about the pivot in force at that
    // moment: set the new pivot first to grow about it, or last to grow about the old one.
    static RectTransform* SetPivot(RectTransform* rt, Vector2 pivot);
    // The const side is the source: other is read and rt is written.
    static void Copy(RectTransform* rt, const RectTransform* other);
    static Vector2 AnchorFromSize(const RectTransform* rt, Vector2 anchor);

    // --- scale and rotation -----------------------------------------------------------------
    static Vector2 Scale(const RectTransform* rt);
    static void SetScale(RectTransform* rt, Vector2 scale);
    static void SetScale(RectTransform* rt, float x, float y);
    static void SetScale(RectTransform* rt, std::span<const float> scale);
    static void SetScale(RectTransform* rt, float scale);
    static void SetScaleX(RectTransform* rt, float x);
    static void SetScaleY(RectTransform* rt, float y);
    static void SetDefaultScale(RectTransform* rt);
    static float Rotation(const RectTransform* rt);
    // Only this overload returns a pointer for nesting; the span and Euler forms return void.
    static RectTransform* SetRotation(RectTransform* rt, float angle);
    static void SetRotation(RectTransform* rt, std::span<const float> vals);
    static void SetRotation(RectTransform* rt, const Vector3& eulerAngles);
    static RectTransform* AddRotation(RectTransform* rt, float delta);
    static void RandomizeRotation(RectTransform* rt, float min, float max);

    // --- world rectangle and visibility -----------------------------------------------------
    static platform::Rect RectWorldPos(const RectTransform* rt);
    static bool Intersects(const RectTransform* rt1, const RectTransform* rt2);
    // A rectangle has four corners, so the count runs from 0 to 4. Zero does not by itself mean
    // that nothing overlaps the view: a rectangle larger than the view can cover it with every
    // corner outside.
    static int CountCornersVisibleFrom(const RectTransform* rt, const Camera* camera);
    static bool IsFullyVisibleFrom(const RectTransform* rt, const Camera* camera);
    static bool IsVisibleFrom(const RectTransform* rt, const Camera* camera);

    // --- positions against the root ---------------------------------------------------------
    static Vector2 GetScaledPos(const RectTransform* rt, Vector2 screenPos);
    static void SetScaledPos(RectTransform* rt, Vector2 screenPos);
    static Vector2 CenterRootPoint(const RectTransform* rt);
    static Vector2 AnchoredPosFromRoot(const RectTransform* rt, Vector2 anchorMultiplier, Vector2 offset);
    static Vector2 OffsetToRoot(const RectTransform* rt);
    static bool IsOutOfWidth(const RectTransform* rt);
    // Takes an extra offset that the width test has no counterpart for, so the two calls are not
    // interchangeable per axis.
    static bool IsOutOfHeight(const RectTransform* rt, Vector2 offsetPos);
    // Axis 0 or 1; another axis is refused with an error line (false, diff 0).
    static bool IsOutOfScreen(const RectTransform* rt, int axis, float ofst, float& diff);

    // The root's UI rectangle (the canvas), or rt itself when the root has none.
    static const RectTransform* Root(const RectTransform* rt);
    // The ancestors strictly between rt and the root, nearest first.
    static std::vector<const RectTransform*> AncestorsBelowRoot(const RectTransform* rt);
};

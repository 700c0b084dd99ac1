#pragma once
#include <span>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

// Sprite renderers measured in world units: colour, size and borders. Alpha is not clamped here.
class SpriteRendererExtensions {
public:
    using SpriteRenderer = platform::SpriteRenderer;
    using Vector2 = platform::Vector2;
    using Vector3 = platform::Vector3;

    static platform::Color Color(const SpriteRenderer* s);
    static SpriteRenderer* SetColor(SpriteRenderer* s, const platform::Color& c);
    // r, g, b, a from the array in that order; a shorter array leaves the rest. More than four
    // channels is refused with an error line.
    static void SetColor(SpriteRenderer* s, std::span<const float> rgba);
    static SpriteRenderer* SetAlpha(SpriteRenderer* s, float a);
    static float Rotation(const SpriteRenderer* s);
    static SpriteRenderer* SetLocalRotation(SpriteRenderer* s, float r);
    static SpriteRenderer* SetPos(SpriteRenderer* s, Vector2 worldPos);

    static Vector3 Size(const SpriteRenderer* s);
    static float Width(const SpriteRenderer* s);
    static float Height(const SpriteRenderer* s);
    static Vector2 HalfSize(const SpriteRenderer* s);
    static Vector3 UnscaledSize(const SpriteRenderer* s);
    static Vector2 UnscaledHalfSize(const SpriteRenderer* s);
    static float RightBorder(const SpriteRenderer* s);
    static float LeftBorder(const SpriteRenderer* s);
    static float TopBorder(const SpriteRenderer* s);
    static float BottomBorder(const SpriteRenderer* s);
    static float WorldRightBorder(const SpriteRenderer* s);
    static float WorldLeftBorder(const SpriteRenderer* s);
    static float WorldTopBorder(const SpriteRenderer* s);
    static float WorldBottomBorder(const SpriteRenderer* s);
    static float UnscaledWorldRightBorder(const SpriteRenderer* s);
    static float UnscaledWorldLeftBorder(const SpriteRenderer* s);
    static float UnscaledWorldTopBorder(const SpriteRenderer* s);
    static float UnscaledWorldBottomBorder(const SpriteRenderer* s);
    static bool Contains(const SpriteRenderer* s, Vector2 point);
    static bool Intersects(const SpriteRenderer* lhs, const SpriteRenderer* rhs);
    static bool IsVisibleFrom(const SpriteRenderer* s, const platform::Camera* camera);
    static Vector2 WorldSize(const SpriteRenderer* s, bool roundDown);
    // Grows from an empty box at the origin, so the result always holds the origin.
    static platform::Bounds MaxBounds(const std::vector<SpriteRenderer*>& renderers);
};

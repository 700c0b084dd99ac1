#pragma once
#include <span>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

// UI images: colour with the one clamped alpha of the vocabulary, and rectangle shortcuts.
class ImageExtensions {
public:
    using Image = platform::Image;
    using Vector2 = platform::Vector2;

    static void SetColor(Image* img, const platform::Color& c);
    // r, g, b, a in order; a shorter array leaves the rest; a fifth element is refused.
    static void SetColor(Image* img, std::span<const float> rgba);
    // Clamped to [0, 1].
    static Image* SetAlpha(Image* img, float alpha);
    static void AddAlpha(Image* img, float delta);
    static float Alpha(const Image* img);
    static Vector2 Pos(const Image* img);
    static void SetPos(Image* img, Vector2 pos);
    static void SetScale(Image* img, Vector2 scale);
    static void SetScale(Image* img, float scale);
    static float Rotation(const Image* img);
    static void SetRotation(Image* img, float angle);
    static float Width(const Image* img);
    static float Height(const Image* img);
    static void SetWidth(Image* img, float w);
    static void SetHeight(Image* img, float h);
    // Keeps the world placement.
    static void SetParent(Image* img, platform::RectTransform* parent);
    static void SetNativeSizeWithMul(Image* img, float multiplier);
    static void SetMaxSize(Image* img, float maxSize);
    static Image* Normalize(Image* img);
};

/*
 * Changes a UI image's colour and passes geometry calls on to RectTransformExtensions, whose rules
 * therefore hold here too. Rt supplies the image's rectangle for those calls. The image pointer is
 * used without a null test.
 */
#include "framework/ext/render/image_extensions.h"

#include <algorithm>

#include "framework/ext/value/color_ext.h"
#include "framework/ext/render/rect_transform_extensions.h"

using platform::Image;
using platform::Vector2;
using R = RectTransformExtensions;

namespace {
platform::RectTransform* Rt(const Image* img) { return img->rectTransform(); }
}  // namespace

void ImageExtensions::SetColor(Image* img, const platform::Color& c) { img->SetColor(c); }

void ImageExtensions::SetColor(Image* img, std::span<const float> rgba) {
    platform::Color c = img->color();
    // The image is written only when the channels were accepted, so a refused array leaves its
    // colour as it was.
    if (ColorExt::ReplaceChannels(c, rgba, "ImageExtensions")) img->SetColor(c);
}

Image* ImageExtensions::SetAlpha(Image* img, float alpha) {
    platform::Color c = img->color();
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    img->SetColor(c);
    return img;
}

// Going through SetAlpha keeps the sum in range: 0.9 plus 0.3 ends at 1.
void ImageExtensions::AddAlpha(Image* img, float delta) { SetAlpha(img, Alpha(img) + delta); }
float ImageExtensions::Alpha(const Image* img) { return img->color().a; }
Vector2 ImageExtensions::Pos(const Image* img) { return R::Pos(Rt(img)); }
void ImageExtensions::SetPos(Image* img, Vector2 pos) { R::SetPos(Rt(img), pos); }
void ImageExtensions::SetScale(Image* img, Vector2 scale) { R::SetScale(Rt(img), scale); }
void ImageExtensions::SetScale(Image* img, float scale) { R::SetScale(Rt(img), scale); }
float ImageExtensions::Rotation(const Image* img) { return R::Rotation(Rt(img)); }
void ImageExtensions::SetRotation(Image* img, float angle) { R::SetRotation(Rt(img), angle); }
float ImageExtensions::Width(const Image* img) { return R::Width(Rt(img)); }
float ImageExtensions::Height(const Image* img) { return R::Height(Rt(img)); }
void ImageExtensions::SetWidth(Image* img, float w) { R::SetWidth(Rt(img), w); }
void ImageExtensions::SetHeight(Image* img, float h) { R::SetHeight(Rt(img), h); }

void ImageExtensions::SetParent(Image* img, platform::RectTransform* parent) {
    img->node()->SetParent(parent ? parent->node() : nullptr, true);
}

void ImageExtensions::SetNativeSizeWithMul(Image* img, float multiplier) {
    // Restarting from the native size keeps repeated calls from compounding: two calls with 0.5
    // still give half the native size.
    img->SetNativeSize();
    R::MultiplySize(Rt(img), multiplier);
}

void ImageExtensions::SetMaxSize(Image* img, float maxSize) {
    // Resetting first drops any earlier resize; the limit then only shrinks. A native 300x150 with
    // a limit of 100 becomes 100x50.
    img->SetNativeSize();
    R::SetMaxSize(Rt(img), maxSize);
}

// Makes the image opaque, unrotated and unscaled; its red, green, blue, position and size stay.
Image* ImageExtensions::Normalize(Image* img) {
    SetAlpha(img, 1);
    SetRotation(img, 0);
    SetScale(img, Vector2{1, 1});
    return img;
}

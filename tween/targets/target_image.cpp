/*
 * Carries fade and colour values between a tween's records and a UI image. Reads replace the
 * record's contents, or empty it when the image is missing, and writes then do nothing.
 */
#include "tween/targets/target_image.h"

#include "framework/ext/value/color_ext.h"
#include "framework/ext/render/image_extensions.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"

using platform::Image;

// An image is looked up but not added, so an object without one leaves HasPart false. The
// rectangle is set up from the same node either way.
TargetImage::TargetImage(platform::Node* sceneObject)
    : m_image(sceneObject ? sceneObject->GetComponent<Image>() : nullptr), m_rect(sceneObject) {}

TweenFadeData& TargetImage::GetTargetData(TweenFadeData& data) {
    if (Image* img = m_image.Get())
        data.TargetData = {ImageExtensions::Alpha(img)};
    else
        data.TargetData.clear();
    return data;
}

// Index 0 is read here, so an empty record has to be turned away first.
void TargetImage::SetTargetData(TweenFadeData& data) {
    Image* img = m_image.Get();
    if (img && !data.TargetData.empty()) ImageExtensions::SetAlpha(img, data.TargetData[0]);
}

TweenColorData& TargetImage::GetTargetData(TweenColorData& data) {
    if (Image* img = m_image.Get())
        data.TargetData = ColorExt::ToFloats(img->color());
    else
        data.TargetData.clear();
    return data;
}

void TargetImage::SetTargetData(TweenColorData& data) {
    if (Image* img = m_image.Get()) ImageExtensions::SetColor(img, std::span<const float>(data.TargetData));
}

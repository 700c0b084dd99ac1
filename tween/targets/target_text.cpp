/*
 * Shows numbers as text and carries colour and fade values between tween records and a UI text.
 * Number writes pass through FormatWhole; colour and fade reads fill the record, or empty it when
 * the text is missing.
 */
#include "tween/targets/target_text.h"

#include <cmath>
#include <cstdio>

#include "framework/ext/value/color_ext.h"
#include "framework/ext/render/text_ext.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"

using platform::Text;

// A text is looked up but not added; without one, HasPart is false and writes do nothing.
TargetText::TargetText(platform::Node* sceneObject)
    : m_text(sceneObject ? sceneObject->GetComponent<platform::Text>() : nullptr) {}

std::string TargetText::FormatWhole(float value) {
    // NaN and the infinities are answered first, since printf would spell them its own way.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // 2.5 becomes 3 and -2.5 becomes -3, where "%.0f" alone would normally round both to the even
    // 2.
    const double whole = std::round(static_cast<double>(value));
    // -0.4 rounds to negative zero, which equals 0.0 here but would print with its sign.
    if (whole == 0.0) return "0";
    // The largest float has 39 digits, so sign and terminator still fit.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
}

void TargetText::SetTargetData(TweenNumberData& data) {
    Text* t = m_text.Get();
    if (t && !data.TargetData.empty()) t->SetText(FormatWhole(data.TargetData[0]));
}

TweenColorData& TargetText::GetTargetData(TweenColorData& data) {
    if (Text* t = m_text.Get())
        data.TargetData = ColorExt::ToFloats(t->color());
    else
        data.TargetData.clear();
    return data;
}

void TargetText::SetTargetData(TweenColorData& data) {
    if (Text* t = m_text.Get()) TextExt::SetColor(t, std::span<const float>(data.TargetData));
}

TweenFadeData& TargetText::GetTargetData(TweenFadeData& data) {
    if (Text* t = m_text.Get())
        data.TargetData = {TextExt::Alpha(t)};
    else
        data.TargetData.clear();
    return data;
}

void TargetText::SetTargetData(TweenFadeData& data) {
    Text* t = m_text.Get();
    if (t && !data.TargetData.empty()) TextExt::SetAlpha(t, data.TargetData[0]);
}

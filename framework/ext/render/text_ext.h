#pragma once
#include <span>

#include "platform/ui/text.h"

// UI texts: colour; the alpha is not clamped here.
class TextExt {
public:
    static void SetColor(platform::Text* text, std::span<const float> rgba);
    static void SetAlpha(platform::Text* txt, float alpha);
    static float Alpha(const platform::Text* txt);
};

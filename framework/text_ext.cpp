/*
 * Recolours a text by reading its colour, changing some channels and setting it back, so the
 * others keep their values.
 */
#include "framework/text_ext.h"

#include "platform/core/log.h"

void TextExt::SetColor(platform::Text* text, std::span<const float> rgba) {
    if (rgba.size() > 4) {
        platform::Log::Error("TextExt.SetColor: ", rgba.size(), " channels given, at most 4");
        return;
    }
    platform::Color c = text->color();
    // Two values change just the first two channels; an empty span sets the same colour again.
    for (size_t i = 0; i < rgba.size(); ++i) c[static_cast<int>(i)] = rgba[i];
    text->SetColor(c);
}

void TextExt::SetAlpha(platform::Text* txt, float alpha) {
    platform::Color c = txt->color();
    c.a = alpha;
    txt->SetColor(c);
}

float TextExt::Alpha(const platform::Text* txt) { return txt->color().a; }

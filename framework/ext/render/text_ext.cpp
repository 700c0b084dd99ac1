/*
 * Changes a text's colour by copying it whole, editing channels and writing it back; a refused
 * channel array leaves the text untouched.
 */
#include "framework/ext/render/text_ext.h"

#include "framework/ext/value/color_ext.h"

void TextExt::SetColor(platform::Text* text, std::span<const float> rgba) {
    platform::Color c = text->color();
    if (ColorExt::ReplaceChannels(c, rgba, "TextExt")) text->SetColor(c);
}

void TextExt::SetAlpha(platform::Text* txt, float alpha) {
    platform::Color c = txt->color();
    c.a = alpha;
    txt->SetColor(c);
}

float TextExt::Alpha(const platform::Text* txt) { return txt->color().a; }

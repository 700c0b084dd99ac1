/*
 * Carries fade and colour values between tween records and a sprite renderer, which is added to
 * the object if needed. The transform half is a separate inner target built from the same node.
 * Reads without a renderer empty the record, and writes without one do nothing.
 */
#include "tween/targets/target_sprite_renderer.h"

#include "framework/ext/render/sprite_renderer_extensions.h"
#include "framework/ext/value/color_ext.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"

using platform::Node;
using platform::SpriteRenderer;

// A null node returns early with no renderer stored, so HasPart reports false. Otherwise the
// existing renderer is preferred, and one is added only when the lookup finds none.
TargetSpriteRenderer::TargetSpriteRenderer(Node* sceneObject) : m_trans(sceneObject) {
    if (!sceneObject) return;
    SpriteRenderer* sprt = sceneObject->GetComponent<SpriteRenderer>();
    if (!sprt) sprt = sceneObject->AddComponent<SpriteRenderer>();
    m_sprt = sprt;
}

TweenFadeData& TargetSpriteRenderer::GetTargetData(TweenFadeData& data) {
    if (SpriteRenderer* s = m_sprt.Get())
        data.TargetData = {SpriteRendererExtensions::Color(s).a};
    else
        data.TargetData.clear();
    return data;
}

// Only the alpha is handed over, from element 0, so an empty record must be stopped here.
void TargetSpriteRenderer::SetTargetData(TweenFadeData& data) {
    SpriteRenderer* s = m_sprt.Get();
    if (s && !data.TargetData.empty()) SpriteRendererExtensions::SetAlpha(s, data.TargetData[0]);
}

TweenColorData& TargetSpriteRenderer::GetTargetData(TweenColorData& data) {
    if (SpriteRenderer* s = m_sprt.Get())
        data.TargetData = ColorExt::ToFloats(s->color());
    else
        data.TargetData.clear();
    return data;
}

void TargetSpriteRenderer::SetTargetData(TweenColorData& data) {
    if (SpriteRenderer* s = m_sprt.Get()) SpriteRendererExtensions::SetColor(s, std::span<const float>(data.TargetData));
}

/*
 * Turns a tapped collider into a lit pad and an OnTapAction event that carries the pad's area.
 * Init darkens the highlights, OnTap sets one to full alpha and UpdateComponent lowers them frame
 * by frame. The sprite's own alpha is the only fade state, so a tap during a fade simply starts it
 * over.
 */
#include "props/rides/zov_arcade_tapper.h"

#include <algorithm>

#include "framework/ext/render/sprite_renderer_extensions.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/rides/zov_arcade_controller.h"

QLLBY_REGISTER_COMPONENT(ZovArcadeTapper);

namespace {
void SetAlpha(platform::SpriteRenderer* sprite, float alpha) {
    if (sprite) SpriteRendererExtensions::SetAlpha(sprite, alpha);
}
}  // namespace

void ZovArcadeTapper::TapRegion::Describe(platform::Fields& f) { QLLBY_FIELDS(f, area, highlighted); }

void ZovArcadeTapper::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_region);
}

void ZovArcadeTapper::Init(ZovArcadeController* controller) {
    m_controller = controller;
    for (const TapRegion& region : m_region) SetAlpha(region.highlighted.Get(), 0);
}

void ZovArcadeTapper::OnTap(platform::Collider2D* collider) {
    const auto hit = std::find_if(m_region.begin(), m_region.end(), [collider](const TapRegion& r) {
        // A null collider matches nothing, not even an area that has no collider itself.
        return collider && r.area && r.area->Collider2D() == collider;
    });
    if (hit == m_region.end()) return;
    SetAlpha(hit->highlighted.Get(), 1);
    OnTapAction.Invoke(hit->area.Get());
}

void ZovArcadeTapper::UpdateComponent(float dt) {
    for (const TapRegion& region : m_region) {
        platform::SpriteRenderer* light = region.highlighted.Get();
        if (!light || light->color().a <= 0) continue;
        // The step is capped at the alpha left, so the fade stops at 0: with dt 0.1 the step is
        // 0.2, and an alpha of 0.15 drops to 0, not below.
        SetAlpha(light, light->color().a - std::min(light->color().a, dt / m_alphaInterval));
    }
}

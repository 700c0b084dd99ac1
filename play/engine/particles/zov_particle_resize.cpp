/*
 * Scales an effect's node to fit a given size. The collider, sprite and single-value variants
 * reduce their input to a width and height for ResizeByVector, where the resize mode decides. The
 * scale is replaced, not multiplied, so repeated calls do not add up.
 */
#include "play/engine/particles/zov_particle_resize.h"

#include <algorithm>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using platform::Vector2;
using platform::Vector3;

QLLBY_REGISTER_COMPONENT(ZovParticleResize);

void ZovParticleResize::Describe(platform::Fields& f) { f.Field("m_resizeMode", m_resizeMode); }

void ZovParticleResize::InitParticle(ZovSceneController* /*sceneController*/) {
    // PlayParticle does nothing until this has found the effect, while resizing works without it.
    m_particle = node() ? node()->GetComponent<platform::ParticleSystem>() : nullptr;
}

void ZovParticleResize::ResizeByVector(Vector2 v) {
    Vector3 scale{1, 1, 1};
    // A size of (2, 3) gives (2, 3) by default, (2, 2) by width or lower, and (3, 3) by height or
    // higher. z stays 1 throughout.
    switch (m_resizeMode) {
        case ResizeMode::ByDefault: scale = {v.x, v.y, 1}; break;
        case ResizeMode::ByWidth: scale = {v.x, v.x, 1}; break;
        case ResizeMode::ByHeight: scale = {v.y, v.y, 1}; break;
        case ResizeMode::ChooseHigher: scale = {std::max(v.x, v.y), std::max(v.x, v.y), 1}; break;
        case ResizeMode::ChooseLower: scale = {std::min(v.x, v.y), std::min(v.x, v.y), 1}; break;
    }
    if (node()) node()->SetLocalScale(scale);
}

void ZovParticleResize::ResizeByCollider(const platform::Collider2D& collider) {
    const Vector3 size = collider.bounds().size();
    ResizeByVector({size.x, size.y});
}

void ZovParticleResize::ResizeBySpriteRenderer(const platform::SpriteRenderer& spriteRenderer) {
    const Vector3 size = spriteRenderer.bounds().size();
    ResizeByVector({size.x, size.y});
}

// With equal sides all modes give the same scale.
void ZovParticleResize::ResizeByValue(float value) { ResizeByVector({value, value}); }

void ZovParticleResize::PlayParticle() {
    if (platform::ParticleSystem* ps = m_particle.Get()) ps->Play();
}

// The default mode yields 1 here, since two separate sides cannot be given as one number.
float ZovParticleResize::ChooseSize(float width, float height) const {
    switch (m_resizeMode) {
        case ResizeMode::ByWidth: return width;
        case ResizeMode::ByHeight: return height;
        case ResizeMode::ChooseHigher: return std::max(width, height);
        case ResizeMode::ChooseLower: return std::min(width, height);
        default: return 1;
    }
}

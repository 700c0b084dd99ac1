/*
 * Draws a node's particle system as one sprite per particle and supplies a generated round dot for
 * particles that have no sprite. Render reads the simulation's particles, converts their positions
 * to world space and asks the system for each one's current size, colour and sprite. The
 * visibility test and the draw each look the system up on the node anew, so no pointer to it is
 * kept.
 */
#include "platform/particles/particle_system_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/data/component_registry.h"
#include "platform/particles/particle_system.h"
#include "platform/render/material.h"
#include "platform/render/render_context.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace platform {

std::shared_ptr<Sprite> ParticleSystemRenderer::DefaultSprite() {
    static std::shared_ptr<Sprite> dot = [] {
        constexpr int kSize = 32;
        auto tex = std::make_shared<Texture>(kSize, kSize, "ParticleDot");
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Samples at pixel centres mapped to -1..1, so the dot is symmetric: x = 0 gives
                // -0.96875 and x = 31 gives 0.96875.
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Solid in the middle, fading over the outer third.
                const float a = Mathf::Clamp01((1 - d) * 3);
                tex->SetPixel(x, y, Color{1, 1, 1, a});
            }
        tex->Apply();
        auto s = Sprite::Create(tex, Rect{0, 0, kSize, kSize}, {0.5f, 0.5f}, kSize);
        s->SetName("ParticleDot");
        return s;
    }();
    return dot;
}

bool ParticleSystemRenderer::renderVisible() const {
    if (!isActiveAndEnabled()) return false;
    const auto* ps = node()->GetComponent<ParticleSystem>();
    return ps && ps->particleCount() > 0;
}

void ParticleSystemRenderer::Render(RenderContext& ctx) {
    auto* ps = node()->GetComponent<ParticleSystem>();
    if (!ps) return;
    const Matrix4x4 toWorld = ps->simulationToWorld();
    const float scale = ps->sizeScale();
    // Local particles turn with their emitter.
    const float baseRotation =
        ps->main().simulationSpace == ParticleSystemSimulationSpace::Local ? node()->eulerAngles().z : 0.0f;
    const std::shared_ptr<Sprite> fallback = sprite_ ? sprite_ : DefaultSprite();
    for (const Particle& p : ps->GetParticles()) {
        std::shared_ptr<Sprite> sprite = ps->SpriteOf(p);
        if (!sprite) sprite = fallback;
        const Bounds b = sprite->bounds();
        const float side = std::max(b.size().x, b.size().y);
        // A sprite without extent would make the division below meaningless, so its particle is
        // skipped.
        if (side <= 0) continue;
        // Fits the longer side to the particle's size and keeps the aspect: a 2 by 1 sprite at
        // size 3 and scale 1 gives s = 1.5, drawn 3 by 1.5.
        const float s = ps->SizeOf(p) * scale / side;
        const Matrix4x4 m = Matrix4x4::TRS(toWorld.MultiplyPoint3x4(p.position),
                                           Quaternion::Euler(0, 0, baseRotation + p.rotation), Vector3{s, s, 1});
        ctx.DrawSprite(*sprite, m, ps->ColorOf(p), false, false, material_.get());
    }
}

void ParticleSystemRenderer::Describe(Fields& f) {
    f.Field("sortingLayer", sortingLayer_);
    f.Field("order", order_);
    f.Field("sprite", sprite_);
    f.Field("material", material_);
    f.Field("maskInteraction", mask_);
}

QLLBY_REGISTER_COMPONENT(ParticleSystemRenderer);

}  // namespace platform

/*
 * Declares a behaviour that holds a reference to one particle system and takes the target size as
 * a vector, a collider, a sprite renderer or a single number.
 */
#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/particles/resize_mode.h"

class ZovSceneController;

// On a particle template: scales the effect to the size of what it plays on.
class ZovParticleResize : public platform::Behaviour {
    QLLBY_COMPONENT(ZovParticleResize)

public:
    void Describe(platform::Fields& f) override;

    void InitParticle(ZovSceneController* sceneController);
    void ResizeByVector(platform::Vector2 value);
    void ResizeByCollider(const platform::Collider2D& collider);
    void ResizeBySpriteRenderer(const platform::SpriteRenderer& spriteRenderer);
    void ResizeByValue(float value);
    void PlayParticle();
    float ChooseSize(float width, float height) const;

    // Starts as ChooseHigher, so a component nobody configures works in that mode.
    ResizeMode m_resizeMode = ResizeMode::ChooseHigher;

private:
    // A Ref reads null once its target is gone, so test it before use.
    platform::Ref<platform::ParticleSystem> m_particle;
};

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "props/general/zov_tap_light.h"

// A fire whose flames flicker through their frames all the time; a tap lights or puts it out, and
// a lit fire burns its particle and crackles until it goes out in a puff of smoke.
class ZovFireplace : public ZovTapLight {
    QLLBY_COMPONENT(ZovFireplace)

public:
    static constexpr float kFrameTime = 0.1f;
    static constexpr const char* kFireSfx = "fire_place";
    static constexpr const char* kOutParticle = "SmokeUnlit";

    void Describe(platform::Fields& f) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;
    void UpdateComponent(float dt) override;
    // The stove passes no collider when it lights or puts out its fire.
    void OnTap(platform::Collider2D* pressedCol2D) override;

    void PlayParticle(bool value);
    int FrameIndex() const { return index; }

    std::vector<std::shared_ptr<platform::Sprite>> m_spriteAnimation;
    platform::Ref<platform::SpriteRenderer> m_mainSprite;
    platform::Ref<platform::ParticleSystem> m_particle;

private:
    std::string SoundTag() const;

    float ctr = 0;
    int index = 0;
};

#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "framework/values/range_data.h"
#include "framework/values/timer.h"
#include "platform/core/behaviour.h"
#include "platform/core/system_random.h"
#include "platform/render/sprite.h"
#include "tween/chain/c_tween_chainer.h"

namespace platform {
class Image;
}

// The puffs a plane leaves behind: one puff at a time is dropped at the plane's tail, plays its
// tween there, comes back and waits a little before the next one.
class MapsPlaneParticle : public platform::Behaviour {
    QLLBY_COMPONENT(MapsPlaneParticle)

public:
    static constexpr const char* kPuffTween = "tw_para";

    void Describe(platform::Fields& f) override;

    void InitPlaneParticle();
    void UpdatePlaneParticle(float dt);
    void PlayParticle();
    bool IsPausing() const { return m_timer.has_value(); }

    platform::Ref<platform::Image> m_template;
    platform::Ref<platform::Node> m_particlePlace;
    std::vector<std::shared_ptr<platform::Sprite>> m_particleSprites;
    RangeData m_delay{0.2f, 0.5f};

private:
    void OnPuffDone();

    CTweenChainer m_tweener;
    std::optional<Timer> m_timer;
    std::optional<platform::SystemRandom> m_rand;
};

/*
 * Keeps the carousel reference and derives from it the speed and phases that the concrete movers
 * use.
 */
#include "props/rides/zov_carousel_moving_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/random.h"
#include "props/rides/zov_carousel.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

void ZovCarouselMovingObject::Init(ZovCarousel* controller) { m_controller = controller; }

float ZovCarouselMovingObject::Rpm() const {
    ZovCarousel* c = m_controller.Get();
    return c ? c->RPM() : 0;
}

float ZovCarouselMovingObject::SpeedFactor(float maxModifierRpm) const {
    // Rpm gives 0 without a carousel, so this check comes first; otherwise a mover on its own
    // would stand still.
    if (!HasController()) return 1;
    return std::min(std::fabs(Rpm() / maxModifierRpm), 1.0f);
}

std::vector<float> ZovCarouselMovingObject::Phases(MovementType type, size_t n) {
    std::vector<float> phases(n, 0.0f);
    for (size_t k = 0; k < n; ++k) {
        // Half a turn between neighbours makes odd parts mirror even ones.
        if (type == MovementType::Alternate)
            phases[k] = k % 2 ? kPi : 0;
        else if (type == MovementType::Random)
            phases[k] = platform::Random::Value() * 2 * kPi;
    }
    return phases;
}

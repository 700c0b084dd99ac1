/*
 * Builds the ship's ride as one rotation tween on m_rotatedObject, made of timed swings to
 * alternating sides.
 */
#include "props/rides/zov_galleon.h"

#include <memory>
#include <vector>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "tween/typed/c_tween_rotation.h"

QLLBY_REGISTER_COMPONENT(ZovGalleon);

void ZovGalleon::Describe(platform::Fields& f) {
    ZovTapRide::Describe(f);
    QLLBY_FIELDS(f, m_rotatedObject);
}

void ZovGalleon::AddRideTweens(CTweenChainer& tweener) {
    platform::Node* ship = m_rotatedObject.Get();
    // With no ship node set, the ride simply gets no swing.
    if (!ship) return;
    struct Swing {
        float angle, seconds;
    };
    // The four rows last 5.8, 4.8, 5.4 and 2.8 seconds, which adds up to kRideSeconds. Change both
    // together, and keep the last angle 0 so the ship ends level.
    static constexpr Swing kSwings[] = {{-5, 0.7f},  {10, 1.3f}, {-15, 1.1f}, {18, 1.0f}, {-20, 0.9f}, {22, 0.8f},
                                        {-24, 0.8f}, {28, 0.8f}, {-30, 0.8f}, {30, 0.8f}, {-30, 0.8f}, {30, 0.8f},
                                        {-30, 0.8f}, {30, 0.8f}, {-30, 0.8f}, {20, 0.8f}, {-15, 1.0f}, {10, 1.2f},
                                        {-5, 1.0f},  {3, 0.8f},  {-1, 0.6f},  {0, 0.4f}};
    std::vector<RotationData> steps;
    // The list is empty only for the first swing, which therefore starts at full speed from rest.
    for (const Swing& s : kSwings)
        steps.emplace_back(s.angle, s.seconds, steps.empty() ? Easing::OutQuad : Easing::InOutQuad, 0.0f);
    tweener.Add(std::make_shared<CTweenRotation>(std::string(), TargetType::Transform, ship, std::move(steps)));
}

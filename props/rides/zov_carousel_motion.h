#pragma once
#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector3.h"
#include "play/engine/motion/zov_motion.h"
#include "props/rides/zov_carousel_moving_object.h"

class ZovCarouselSortable;

// Makes hanging parts of the riders sway as the carousel carries them round: the swing widens
// where the ride moves across the view and the push follows the ride's way.
class ZovCarouselMotion : public ZovCarouselMovingObject {
    QLLBY_COMPONENT(ZovCarouselMotion)

public:
    void Describe(platform::Fields& f) override;
    void Init(ZovCarousel* controller) override;
    void Simulate(float dt) override;
    void SetWeight(int index, float weight) override;
    void SetRadian(int index, float rad) override;

    std::vector<platform::Ref<ZovMotion>> m_motions;
    float m_maxWeightAngle = 45;
    float m_orientation = 0;
    bool m_reverseOrientation = false;

private:
    struct Tracked {
        std::optional<platform::Vector3> lastPosition;
        platform::Ref<ZovCarouselSortable> parent;
        std::optional<float> radian;
    };
    std::vector<Tracked> m_tracked;
};

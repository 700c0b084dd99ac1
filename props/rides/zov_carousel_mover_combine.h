#pragma once
#include <vector>

#include "platform/core/object.h"
#include "props/rides/zov_carousel_moving_object.h"

// Several carousel movers run as one.
class ZovCarouselMoverCombine : public ZovCarouselMovingObject {
    QLLBY_COMPONENT(ZovCarouselMoverCombine)

public:
    void Describe(platform::Fields& f) override;
    void Init(ZovCarousel* controller) override;
    void Simulate(float dt) override;
    void SetWeight(int index, float weight) override;
    void SetRadian(int index, float rad) override;

    std::vector<platform::Ref<ZovCarouselMovingObject>> m_movers;

private:
    // Members in order, combined ones left out so that nothing runs twice or loops.
    template <class F>
    void Each(F&& f) {
        for (const auto& m : m_movers)
            if (ZovCarouselMovingObject* mover = m.Get(); mover && !dynamic_cast<ZovCarouselMoverCombine*>(mover)) f(*mover);
    }
};

/*
 * Passes each call on to its movers in list order, skipping empty entries, with index and values
 * unchanged, so the movers share one rider numbering.
 */
#include "props/rides/zov_carousel_mover_combine.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovCarouselMoverCombine);

void ZovCarouselMoverCombine::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_movers); }

void ZovCarouselMoverCombine::Init(ZovCarousel* controller) {
    // The base Init keeps the carousel for this object too, besides the members' own references.
    ZovCarouselMovingObject::Init(controller);
    Each([controller](ZovCarouselMovingObject& m) { m.Init(controller); });
}

void ZovCarouselMoverCombine::Simulate(float dt) {
    Each([dt](ZovCarouselMovingObject& m) { m.Simulate(dt); });
}

void ZovCarouselMoverCombine::SetWeight(int index, float weight) {
    Each([=](ZovCarouselMovingObject& m) { m.SetWeight(index, weight); });
}

void ZovCarouselMoverCombine::SetRadian(int index, float rad) {
    Each([=](ZovCarouselMovingObject& m) { m.SetRadian(index, rad); });
}

#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/data/enum_names.h"

class ZovCarousel;

// How the parts of a rocking or bobbing mover share their swing.
enum class MovementType { Aligned = 0, Alternate = 1, Random = 2 };
QLLBY_ENUM_NAMES(MovementType, {"Aligned", 0}, {"Alternate", 1}, {"Random", 2});

// What a carousel drives besides its riders' places: swaying, rocking or bobbing parts.
class ZovCarouselMovingObject : public platform::Behaviour {
public:
    virtual void Init(ZovCarousel* controller);
    virtual void Simulate(float dt) = 0;
    virtual void SetWeight(int index, float weight) = 0;
    virtual void SetRadian(int index, float rad) = 0;

protected:
    // The carousel's turns per minute and whether there is a carousel at all.
    bool HasController() const { return m_controller.Get() != nullptr; }
    float Rpm() const;
    // The starting phase of each of n parts, in radians.
    static std::vector<float> Phases(MovementType type, size_t n);
    // The speed factor of a rocking or bobbing mover, min(|rpm / maxRpm|, 1), 1 without a carousel.
    float SpeedFactor(float maxModifierRpm) const;

    platform::Ref<ZovCarousel> m_controller;
};

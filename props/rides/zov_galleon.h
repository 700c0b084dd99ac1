#pragma once
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "props/rides/zov_tap_ride.h"

// A swinging pirate ship: a tap swings it through a fixed sequence that grows to a wide swing and
// dies down again, 18.8 s in all.
class ZovGalleon : public ZovTapRide {
    QLLBY_COMPONENT(ZovGalleon)

public:
    static constexpr float kRideSeconds = 18.8f;

    void Describe(platform::Fields& f) override;

    platform::Ref<platform::Node> m_rotatedObject;

protected:
    void AddRideTweens(CTweenChainer& tweener) override;
    const char* FirstSfx() const override { return "button"; }
    const char* SecondSfx() const override { return "machine_press"; }
};

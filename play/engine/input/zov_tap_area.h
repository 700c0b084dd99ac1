#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

namespace platform {
class Collider2D;
}

// Marks the collider on its node as one a finger can touch, and may name the one component
// that receives the taps of this area.
class ZovTapArea : public ZovComponentActive {
    QLLBY_COMPONENT(ZovTapArea)

public:
    void Describe(platform::Fields& f) override;
    void InitTapArea();

    platform::Collider2D* Collider2D() const { return m_collider2D.Get(); }

    platform::Ref<ZovComponentActive> m_owner;

private:
    platform::Ref<platform::Collider2D> m_collider2D;
};

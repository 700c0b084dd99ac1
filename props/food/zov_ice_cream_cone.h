#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

class ZovUnmoveColliderPart;

// A cone with an ice place on top that holds its serving; filled once that place is full.
class ZovIceCreamCone : public ZovComponentActive {
    QLLBY_COMPONENT(ZovIceCreamCone)

public:
    void Describe(platform::Fields& f) override;
    virtual bool IceCreamExisted() const;
    ZovUnmoveColliderPart* IcePlace() const { return m_iceCreamPlace.Get(); }

    platform::Ref<ZovUnmoveColliderPart> m_iceCreamPlace;
};

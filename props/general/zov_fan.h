#pragma once
#include "play/engine/components/zov_component_active.h"
#include "play/engine/controllers/i_trash_trigger.h"

// A fan that can be switched on and off; trashing it switches it off.
class ZovFan : public ZovComponentActive, public ITrashTrigger {
    QLLBY_COMPONENT(ZovFan)

public:
    void Describe(platform::Fields& f) override;
    void OnItemTrashed(ZovObject* item) override;
    void SetFanOn(bool on) { m_isOn = on; }

    bool m_isOn = false;
};

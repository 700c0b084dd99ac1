#pragma once
#include "play/engine/components/zov_component_active.h"
#include "play/engine/components/i_on_enter_char_panel.h"
#include "play/engine/controllers/i_trash_trigger.h"

// A fan that can be switched on and off; trashing it or parking it in the character side panel
// (with the character holding it) switches it off.
class ZovFan : public ZovComponentActive, public ITrashTrigger, public IOnEnterCharPanel {
    QLLBY_COMPONENT(ZovFan)

public:
    void Describe(platform::Fields& f) override;
    void OnItemTrashed(ZovObject* item) override;
    void OnEnterCharPanel() override { SetFanOn(false); }
    void SetFanOn(bool on) { m_isOn = on; }

    bool m_isOn = false;
};

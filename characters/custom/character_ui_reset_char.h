#pragma once
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"

class ZovCharacter;

// Throws the unsaved changes of the character on show away when the reset button sends its event.
class CharacterUIResetChar : public ZovComponentActive {
    QLLBY_COMPONENT(CharacterUIResetChar)

public:
    void Describe(platform::Fields& f) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void ResetCharacter();

    platform::Ref<ZovCharacter> m_adult;
    platform::Ref<ZovCharacter> m_kid;
    BaseReceiverEv m_onResetEvent;
};

/*
 * Builds a sticking rule in code and describes its fields.
 */
#include "play/engine/events/stickable_ev.h"

// Apart from the event id the base keeps its defaults, so the rule's scope is Internal.
StickableEv::StickableEv(std::string stickEv, std::string stickedEv, platform::Vector2 offset, float rotation,
                         StickMode stickMode, bool lockPosAndRotationWhenSticking)
    : m_stickMode(stickMode),
      m_lockPosAndRotationWhenSticking(lockPosAndRotationWhenSticking),
      m_offset(offset),
      m_rotation(rotation),
      m_onStickedEv(std::move(stickedEv)) {
    // A base member cannot stand in the initializer list.
    m_eventId = std::move(stickEv);
}

void StickableEv::Describe(platform::Fields& f) {
    BaseReceiverEv::Describe(f);
    QLLBY_FIELDS(f, m_stickMode, m_lockPosAndRotationWhenSticking, m_moveTransform, m_placeTransform, m_offset,
                 m_duration, m_rotation, m_scaleTo, m_onStickedEv);
}

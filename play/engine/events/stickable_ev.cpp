#include "play/engine/events/stickable_ev.h"

StickableEv::StickableEv(std::string stickEv, std::string stickedEv, platform::Vector2 offset, float rotation,
                         StickMode stickMode, bool lockPosAndRotationWhenSticking)
    : m_stickMode(stickMode),
      m_lockPosAndRotationWhenSticking(lockPosAndRotationWhenSticking),
      m_offset(offset),
      m_rotation(rotation),
      m_onStickedEv(std::move(stickedEv)) {
    m_eventId = std::move(stickEv);
}

void StickableEv::Describe(platform::Fields& f) {
    BaseReceiverEv::Describe(f);
    f.Field("m_stickMode", m_stickMode);
    f.Field("m_lockPosAndRotationWhenSticking", m_lockPosAndRotationWhenSticking);
    f.Field("m_moveTransform", m_moveTransform);
    f.Field("m_placeTransform", m_placeTransform);
    f.Field("m_offset", m_offset);
    f.Field("m_duration", m_duration);
    f.Field("m_rotation", m_rotation);
    f.Field("m_scaleTo", m_scaleTo);
    f.Field("m_onStickedEv", m_onStickedEv);
}

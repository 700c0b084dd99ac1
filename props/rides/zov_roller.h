#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

// Roller skates; on a track, the track blocks the places of the character riding them.
class ZovRoller : public ZovComponentActive {
    QLLBY_COMPONENT(ZovRoller)

public:
    void Describe(platform::Fields& f) override;

    bool IsInTrack() const { return static_cast<bool>(m_activeTrack); }

    // The track the skates run on, as the disabler entry it leaves on the rider's places.
    platform::Ref<IUnmoveColliderDisabler> m_activeTrack;
};

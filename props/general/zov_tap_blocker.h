#pragma once
#include <vector>

#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class ZovUnmoveCollider;

// A cover over an area: it catches taps and keeps the places under it shut until an event
// uncovers them. Every scene starts covered.
class ZovTapBlocker : public ZovComponentActive, public IUserInputTap, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovTapBlocker)

public:
    void Describe(platform::Fields& f) override;
    void AfterInitComponent() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void OnTap(platform::Collider2D*) override {}
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }

    void SetCovering(bool isCovering);
    bool IsCovered() const { return m_isCovered; }

    std::vector<platform::Ref<ZovUnmoveCollider>> m_blockedCollider;
    std::vector<BaseReceiverEv> m_unblockEvs;
    std::vector<BaseReceiverEv> m_blockEvs;

private:
    void Cover(ZovUnmoveCollider* collider, bool isCovering);

    bool m_isCovered = false;
};

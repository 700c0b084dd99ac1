#pragma once
#include "platform/core/object.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class ZovSewableHat;
class ZovThread;

// A sewing machine with a place for a hat and one for a thread: sewing turns the hat into the
// look of the thread's colour.
class ZovSewingMachine : public ZovComponentActive, public IPlaceColliderTrigger, public IUserInputTap {
    QLLBY_COMPONENT(ZovSewingMachine)

public:
    void Describe(platform::Fields& f) override;
    void OnStartGame() override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnTap(platform::Collider2D*) override { ChangeAttachedHat(); }
    bool BlockBGMovement() override { return false; }

    // Needs both items, and a thread of another colour than the hat's.
    void ChangeAttachedHat();
    ZovSewableHat* Hat() const { return m_hat.Get(); }
    ZovThread* Thread() const { return m_thread.Get(); }

    platform::Ref<platform::Collider2D> m_hatCollider;
    platform::Ref<platform::Collider2D> m_threadCollider;
    bool m_autoTrigger = false;

private:
    bool IsPlace(const platform::Collider2D* place, const ColliderTriggerData& colliderData) const;

    platform::Ref<ZovSewableHat> m_hat;
    platform::Ref<ZovThread> m_thread;
};

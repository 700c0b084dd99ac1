/*
 * Tracks which hat and which thread lie on the machine's two places, and recolours the hat from
 * the thread. At start the pair is found among the machine's child objects; afterwards the submit
 * and remove callbacks keep it current. A tap, or a submit when m_autoTrigger is set, leads to
 * ChangeAttachedHat, which reads the tracked pair.
 */
#include "props/home/zov_sewing_machine.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/part_data.h"
#include "props/home/home_services.h"
#include "props/home/zov_sewable_hat.h"
#include "props/home/zov_thread.h"

QLLBY_REGISTER_COMPONENT(ZovSewingMachine);

namespace {

// The first object of the machine lying under `place` with a T, set at half its height there.
template <class T>
T* FindIn(ZovObject* machine, const platform::Collider2D* place) {
    if (!machine || !place || !place->node()) return nullptr;
    for (ZovObject* child : machine->Parenting().Childs()) {
        T* item = home::ComponentOf<T>(child);
        // The machine's children can lie under either place, so the node's ancestry decides which
        // one this item belongs to.
        if (!item || !child->node()->IsChildOf(place->node())) continue;
        const PartData* part = child->Parts().Data.get();
        // Only z is kept. An item with a half height of 0.4 goes to (0, 0.4, z), which puts its
        // lower edge level with its parent's origin; without part data y is 0.
        const platform::Vector3 p = child->node()->localPosition();
        child->node()->SetLocalPosition({0, part ? part->m_halfSize.y : 0.0f, p.z});
        return item;
    }
    return nullptr;
}

}  // namespace

void ZovSewingMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_hatCollider, m_threadCollider, m_autoTrigger);
}

// Fills the references directly rather than through OnSubmitItem, so m_autoTrigger does not sew at
// start.
void ZovSewingMachine::OnStartGame() {
    m_hat = FindIn<ZovSewableHat>(Owner(), m_hatCollider.Get());
    m_thread = FindIn<ZovThread>(Owner(), m_threadCollider.Get());
}

bool ZovSewingMachine::IsPlace(const platform::Collider2D* place, const ColliderTriggerData& colliderData) const {
    const ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    // Matches by node, since the collider and the part are separate components that share one.
    return place && part && part->node() == place->node();
}

void ZovSewingMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* item = home::MoverOf(colliderData);
    if (IsPlace(m_hatCollider.Get(), colliderData)) {
        auto* hat = home::ComponentOf<ZovSewableHat>(item);
        // An item without the right component returns here, so it neither replaces the tracked hat
        // nor sets off sewing.
        if (!hat) return;
        m_hat = hat;
    } else if (IsPlace(m_threadCollider.Get(), colliderData)) {
        auto* thread = home::ComponentOf<ZovThread>(item);
        if (!thread) return;
        m_thread = thread;
    } else {
        return;
    }
    // Runs after either item arrives; ChangeAttachedHat does nothing until both are there, so hat
    // and thread may come in any order.
    if (m_autoTrigger) ChangeAttachedHat();
}

void ZovSewingMachine::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* item = home::MoverOf(colliderData);
    // Another object leaving the place must not clear the reference to the hat still tracked.
    if (IsPlace(m_hatCollider.Get(), colliderData) && m_hat.Get() && m_hat.Get() == home::ComponentOf<ZovSewableHat>(item))
        m_hat = nullptr;
    if (IsPlace(m_threadCollider.Get(), colliderData) && m_thread.Get() &&
        m_thread.Get() == home::ComponentOf<ZovThread>(item))
        m_thread = nullptr;
}

void ZovSewingMachine::ChangeAttachedHat() {
    ZovSewableHat* hat = m_hat.Get();
    ZovThread* thread = m_thread.Get();
    // Equal ids stop here, so repeated taps with the same thread give no further puff.
    if (!hat || !thread || hat->CurrentID == thread->m_colorID) return;
    home::Puff(GameController(), hat->Owner());
    hat->ChangeSprite(thread->m_colorID);
}

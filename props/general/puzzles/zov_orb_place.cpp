/*
 * Lights a socket according to the orb in it. The allowed ids are split at init, which has to come
 * before OnStartGame looks for an orb among the owner's children. After that, submits and removals
 * set m_correctID, play the light and only then raise OnOrbUpdate, so listeners read the new
 * state.
 */
#include "props/general/puzzles/zov_orb_place.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "props/general/puzzles/zov_witch_orb.h"

QLLBY_REGISTER_COMPONENT(ZovOrbPlace);

namespace {
ZovWitchOrb* OrbOf(ZovObject* obj) { return obj ? obj->ComponentSystem().GetComponent<ZovWitchOrb>() : nullptr; }

// Goes from the moving part to its collider and on to the owner; a gap anywhere on the way gives
// null.
ZovObject* MoverOf(const ColliderTriggerData& data) {
    const ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}
}  // namespace

void ZovOrbPlace::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_allowedOrbID);
}

void ZovOrbPlace::AfterInitComponent() {
    // Keeps a second init from adding the same ids again.
    m_idList.clear();
    size_t from = 0;
    for (size_t comma; (comma = m_allowedOrbID.find(',', from)) != std::string::npos; from = comma + 1)
        m_idList.push_back(m_allowedOrbID.substr(from, comma - from));
    // Adds what follows the last comma: for "a,b" the loop adds "a" and moves from to 2, and this
    // adds "b". Without a comma the whole text is one id.
    m_idList.push_back(m_allowedOrbID.substr(from));
}

bool ZovOrbPlace::Allowed(const std::string& id) const {
    return std::find(m_idList.begin(), m_idList.end(), id) != m_idList.end();
}

void ZovOrbPlace::PlayLight(bool fastForward) {
    ZovObject* owner = Owner();
    if (!owner) return;
    owner->Tweener().PlayTween(m_correctID ? kLightOn : kLightOff, nullptr);
    // At game start the tween is skipped to its end, so the socket does not visibly light up or go
    // dark.
    if (fastForward) owner->Tweener().FastForward();
}

void ZovOrbPlace::OnStartGame() {
    m_correctID = false;
    if (ZovObject* owner = Owner()) {
        for (ZovObject* child : owner->Parenting().Childs()) {
            if (ZovWitchOrb* orb = OrbOf(child)) {
                m_correctID = Allowed(orb->m_orbID);
                // The first orb found decides, even when its id is not allowed and another orb
                // follows.
                break;
            }
        }
    }
    OnInit.Invoke(this);
    PlayLight(true);
}

void ZovOrbPlace::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* mover = MoverOf(colliderData);
    ZovWitchOrb* orb = OrbOf(mover);
    if (!orb) {
        platform::Log::Info("ZovOrbPlace on " + (Owner() ? Owner()->ObjectId : std::string("?")) + ": " +
                            (mover ? mover->ObjectId : std::string("an object")) + " is not an orb; ignored");
        return;
    }
    // An orb with another id changes nothing: no tween plays and no event is raised.
    if (!Allowed(orb->m_orbID)) return;
    m_correctID = true;
    PlayLight(false);
    OnOrbUpdate.Invoke(this);
}

void ZovOrbPlace::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) {
    // Does not look at what was taken out: every removal darkens the socket and raises the event.
    m_correctID = false;
    PlayLight(false);
    OnOrbUpdate.Invoke(this);
}

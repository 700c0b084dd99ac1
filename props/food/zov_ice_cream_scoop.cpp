/*
 * Moves a serving of ice cream from a tray to the scoop, and from the scoop to a cone, while the
 * scoop is dragged. Each drag report goes through ScoopCheck and then PlacingCheck, which tell
 * tray areas from cone areas by the start of the touched node's name. They share m_currentScooped:
 * scooping sets it, placing clears it, and game start recovers it from the scoop's children. A
 * freshly scooped serving has its own dragging switched off until it is placed.
 */
#include "props/food/zov_ice_cream_scoop.h"

#include "framework/ext/value/unicode_text.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/stick/zov_stickable_core.h"
#include "props/food/zov_ice_cream_cone.h"
#include "props/food/zov_ice_cream_tray.h"

namespace {

// Both sides are lowered, so a prefix of "cone" would accept a node named "Cone_2".
bool StartsWithNoCase(const std::string& name, const std::string& prefix) {
    return UnicodeText::ToLowerAscii(name).starts_with(UnicodeText::ToLowerAscii(prefix));
}

ZovObject* PartOwner(const ZovUnmoveColliderPart* part) {
    // A part reaches its object through its collider; a gap anywhere in that chain gives null.
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}

void SetDragActive(ZovObject* obj, bool active) {
    if (auto* drag = obj->ComponentSystem().GetComponent<ZovDraggable>()) drag->SetIsActive(active);
}

ZovMoveColliderPart* MainPart(ZovObject* obj) {
    auto* mover = obj->ComponentSystem().GetComponent<ZovMoveCollider>();
    return mover ? mover->m_moveCollideableData.m_moveColliderPart.Get() : nullptr;
}

}  // namespace

QLLBY_REGISTER_COMPONENT(ZovIceCreamScoop);

void ZovIceCreamScoop::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_scoopPoint, m_scoopAreaID, m_placeAreaID);
}

void ZovIceCreamScoop::InitComponent(ISceneStarter*, ZovSceneController* sceneController) { InitActive(sceneController); }

void ZovIceCreamScoop::OnStartGame() {
    ZovComponentActive::OnStartGame();
    ZovObject* owner = Owner();
    ZovUnmoveColliderPart* point = m_scoopPoint.Get();
    if (!owner || !point) return;
    for (ZovObject* child : owner->Parenting().Childs())
        if (child && child->node()->IsChildOf(point->node())) {
            m_currentScooped = child;
            const platform::Vector3 p = child->node()->localPosition();
            // Centres the serving on its parent in x and y and keeps z, so its depth is unchanged.
            child->node()->SetLocalPosition({0, 0, p.z});
            return;
        }
}

void ZovIceCreamScoop::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& data) {
    // Scooping is checked first, so a serving taken in this call is already visible to
    // PlacingCheck.
    ScoopCheck(data);
    PlacingCheck(data);
}

void ZovIceCreamScoop::ScoopCheck(const ColliderTriggerData& data) {
    ZovUnmoveColliderPart* touched = data.collidedPart2.Get();
    ZovUnmoveColliderPart* point = m_scoopPoint.Get();
    // One serving at a time: a full scoop point stops here, before the tray is asked to give
    // anything up.
    if (!touched || !StartsWithNoCase(touched->node()->name(), m_scoopAreaID) || !point || point->IsZovObjectChildFull())
        return;
    ZovObject* tubOwner = PartOwner(touched);
    auto* tray = tubOwner ? tubOwner->ComponentSystem().GetComponent<ZovIceCreamTray>() : nullptr;
    ZovObject* serving = tray ? tray->Scoop(touched) : nullptr;
    if (!serving) return;
    SetDragActive(serving, false);
    m_currentScooped = serving;
    auto* stickable = serving->ComponentSystem().GetComponent<ZovStickableCore>();
    if (!stickable) return;
    stickable->DoStick(Owner(), dynamic_cast<ZovPlaceColliderPart*>(point), serving, MainPart(serving), BaseSenderEv("hello"));
    // Runs after DoStick so that the centring has the last word on x and y, whatever pose sticking
    // gave.
    const platform::Vector3 p = serving->node()->localPosition();
    serving->node()->SetLocalPosition({0, 0, p.z});
}

void ZovIceCreamScoop::PlacingCheck(const ColliderTriggerData& data) {
    ZovObject* serving = CurrentScooped();
    ZovUnmoveColliderPart* touched = data.collidedPart2.Get();
    if (!serving || !touched || !StartsWithNoCase(touched->node()->name(), m_placeAreaID)) return;
    auto* stickable = serving->ComponentSystem().GetComponent<ZovStickableCore>();
    ZovObject* coneObj = PartOwner(touched);
    ZovIceCreamCone* cone = coneObj ? coneObj->ComponentSystem().GetComponent<ZovIceCreamCone>() : nullptr;
    // What placement needs is checked before anything changes, so a failed test leaves the serving
    // on the scoop.
    if (!stickable || !serving->ComponentSystem().GetComponent<ZovMoveCollider>() || !cone) return;
    const StickableEv* rule = nullptr;
    for (const StickableEv& ev : stickable->StickEvs())
        if (ev.m_eventId == kPlaceStickEvent) {
            rule = &ev;
            break;
        }
    if (!rule) return;
    // A copy, so the rule does not depend on the serving's event list staying unchanged during
    // DoStick.
    const StickableEv byRule = *rule;
    stickable->DoStick(byRule, coneObj, dynamic_cast<ZovPlaceColliderPart*>(cone->IcePlace()), serving, MainPart(serving));
    SetDragActive(serving, true);
    // Clearing the reference stops further drag reports from placing the same serving again.
    m_currentScooped = nullptr;
}

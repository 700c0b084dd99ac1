/*
 * Ties a pan's heat to what it stands on. At game start the heat is read from the parent stove or
 * grill; later, being placed on a burner registers the pan there and takes over the burner's
 * state, and the start of a drag undoes both.
 */
#include "props/food/zov_cookware.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "props/food/zov_grill.h"
#include "props/food/zov_stove.h"

QLLBY_REGISTER_COMPONENT(ZovCookware);

void ZovCookware::OnStartGame() {
    ZovCooker::OnStartGame();
    ZovObject* owner = Owner();
    ZovObject* parent = owner ? owner->Parenting().Parent() : nullptr;
    if (!parent) return;
    bool heat = false;
    if (auto* stove = parent->node()->GetComponent<ZovStove>()) {
        // Kept, so that lifting a pan restored on a burner frees that burner's slot.
        m_stove = stove;
        auto* place = dynamic_cast<ZovPlaceColliderPart*>(owner->Parenting().GetUnmoveColliderPart());
        // Not recorded as stuck yet (authored standing there): the place its node stands in.
        if (!place && owner->node()->parent()) place = owner->node()->parent()->GetComponent<ZovPlaceColliderPart>();
        m_stovePart = place && place->node()->name().starts_with(kStovePlacePrefix) ? place : nullptr;
        const SwitchButton* button = m_stovePart ? stove->GetSwitchButton(m_stovePart.Get()) : nullptr;
        // Without a known burner, or with one that has no button, a pan on a stove counts as hot.
        heat = button ? button->m_isOn : true;
    } else if (auto* grill = parent->node()->GetComponent<ZovGrill>()) {
        heat = grill->CanCook();
    } else {
        return;
    }
    // Set directly and not through SetCanCook, whose pass would cook the pan's contents at game
    // start.
    SetSmokeActive(heat);
    m_canCook = heat;
}

void ZovCookware::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    if (!part || !part->node()->name().starts_with(kStovePlacePrefix)) return;
    ZovUnmoveCollider* collider = part->UnmoveCollider();
    ZovObject* placeOwner = collider ? collider->Owner() : nullptr;
    m_stove = placeOwner ? placeOwner->node()->GetComponent<ZovStove>() : nullptr;
    m_stovePart = part;
    ZovStove* stove = m_stove.Get();
    if (!stove) return;
    const int index = stove->GetStoveIndex(part);
    if (index < 0) return;
    stove->AddCookwares(index, this);
    // A pan put on a burner that is already on cooks what it holds at once.
    SetCanCook(stove->m_switchButtons[static_cast<size_t>(index)].m_isOn);
}

void ZovCookware::OnStartDrag() {
    // The slot is found from m_stovePart, so it must be freed before the two references are
    // cleared.
    if (ZovStove* stove = m_stove.Get()) stove->RemoveCookwares(stove->GetStoveIndex(m_stovePart.Get()));
    m_stove = nullptr;
    m_stovePart = nullptr;
    SetCanCook(false);
    SetSmokeActive(false);
}

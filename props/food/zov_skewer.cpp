/*
 * Ties a skewer to the grill it lies on. m_grill is found at init, settled at game start from the
 * owner's parent, set again by a drop and cleared by a drag. Laying the skewer down blocks its own
 * places, and picking it up stops heat and smoke and frees them.
 */
#include "props/food/zov_skewer.h"

#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/food/zov_grill.h"

QLLBY_REGISTER_COMPONENT(ZovSkewer);

void ZovSkewer::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitCooker(sceneController);
    m_grill = node()->GetComponentInParent<ZovGrill>(true);
    if (ZovGrill* grill = m_grill.Get()) SetCanCook(grill->CanCook());
}

bool ZovSkewer::HasFood() const {
    ZovObject* owner = Owner();
    return owner && !owner->Parenting().Childs().empty();
}

void ZovSkewer::OnStartGame() {
    ZovCookware::OnStartGame();
    ZovObject* owner = Owner();
    ZovObject* parent = owner ? owner->Parenting().Parent() : nullptr;
    // Replaces what InitComponent found: here only the direct parent object counts, and without a
    // grill there the places stay open.
    m_grill = parent ? parent->node()->GetComponent<ZovGrill>() : nullptr;
    if (!m_grill) return;
    if (HasFood()) SetSmokeActive(true);
    EnableSkewerPlaceCollide(false);
}

void ZovSkewer::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    // Places with other names are ignored; "SkewerPlace2" passes.
    if (!part || !part->node()->name().starts_with(kSkewerPlacePrefix)) return;
    ZovUnmoveCollider* collider = part->UnmoveCollider();
    ZovObject* placeOwner = collider ? collider->Owner() : nullptr;
    // A place whose owner has no grill passes null, which just clears m_grill.
    OnColGrill(placeOwner ? placeOwner->node()->GetComponent<ZovGrill>() : nullptr);
}

void ZovSkewer::OnColGrill(ZovGrill* grill) {
    m_grill = grill;
    if (!grill) return;
    SetCanCook(grill->CanCook());
    // An empty skewer takes the heat but does not smoke.
    if (HasFood()) SetSmokeActive(true);
    EnableSkewerPlaceCollide(false);
}

void ZovSkewer::OnStartDrag() {
    m_grill = nullptr;
    SetCanCook(false);
    SetSmokeActive(false);
    EnableSkewerPlaceCollide(true);
}

void ZovSkewer::EnableSkewerPlaceCollide(bool statement) {
    ZovObject* owner = Owner();
    if (!owner) return;
    // Loops over a copy, so the loop holds even if a disabler call changes the owner's list.
    for (const auto& u : std::vector(owner->ComponentSystem().UnmoveCollider)) {
        auto* collider = dynamic_cast<ZovUnmoveCollider*>(u.Get());
        if (!collider) continue;
        if (statement)
            collider->RemoveDisabler(this);
        else
            collider->AddDisabler(this, true);
    }
}

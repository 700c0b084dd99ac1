/*
 * Lets plates pile up and stand on edge in a rack. A plate that picks this one to fall on is
 * registered as a disabler of this plate's surface and is struck off when it is taken away, while
 * plates already lying here are registered after init. For the rack, OnPlaceSubmit sticks a
 * dropped plate into a slot with a turn and an offset, and OnStartGame gives a plate that starts
 * in a slot its pose without animation.
 */
#include "props/food/zov_plate.h"

#include "framework/ext/scene/transform_ext.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/data/component_registry.h"
#include "play/engine/events/stickable_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/i_gravityable.h"
#include "play/physics/stick/zov_stickable.h"

QLLBY_REGISTER_COMPONENT(ZovPlate);

void ZovPlate::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_stickable = node()->GetComponent<ZovStickable>();
    m_zovSurface = node()->GetComponent<ZovSurface>();
    ZovObject* owner = Owner();
    m_halfWidth = owner && owner->Parts().Data ? owner->Parts().Data->m_halfSize.x : 0.0f;
}

void ZovPlate::AfterInitComponent() {
    ZovComponentActive::AfterInitComponent();
    ZovObject* owner = Owner();
    ZovSurface* surface = m_zovSurface.Get();
    if (!owner || !surface) return;
    for (ZovObject* child : owner->Parenting().Childs())
        if (auto* plate = child->ComponentSystem().GetComponent<ZovPlate>()) surface->AddDisabler(plate, false);
}

bool ZovPlate::IsRackName(const std::string& name) {
    return UnicodeText::ToLowerAscii(name).starts_with(UnicodeText::ToLowerAscii(kRackPrefix));
}

ZovPlate* ZovPlate::PlateOf(IGravityable* obj) {
    ZovObject* o = obj ? obj->Owner() : nullptr;
    return o ? o->ComponentSystem().GetComponent<ZovPlate>() : nullptr;
}

bool ZovPlate::IsValidSurface(ZovSurfacePart* surfacePart) {
    ZovUnmoveCollider* collider = surfacePart ? surfacePart->UnmoveCollider() : nullptr;
    ZovObject* owner = collider ? collider->Owner() : nullptr;
    // Surfaces that do not belong to a plate are accepted outright; a plate's surface is valid
    // only while it holds nothing, so with a count of 1 it is refused.
    if (!owner || !owner->ComponentSystem().GetComponent<ZovPlate>()) return true;
    return surfacePart->ZovObjectCount < 1;
}

bool ZovPlate::IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) {
    if (!placeColliderPart || !IsRackName(placeColliderPart->node()->name())) return true;
    ZovObject* owner = Owner();
    // What lies on this plate is its child, so a loaded plate is kept out of the rack.
    return !owner || owner->Parenting().Childs().empty();
}

void ZovPlate::OnSelectedSurface(IGravityable* fallingObj) {
    if (ZovPlate* plate = PlateOf(fallingObj); plate && m_zovSurface) m_zovSurface->AddDisabler(plate, false);
}

void ZovPlate::OnObjectRemoved(IGravityable* removedObj) {
    if (ZovPlate* plate = PlateOf(removedObj); plate && m_zovSurface) m_zovSurface->RemoveDisabler(plate);
}

platform::Vector2 ZovPlate::GetOffsetInVerticalPlace(const ZovPlaceColliderPart* slot) const {
    platform::BoxCollider2D* box = slot ? slot->BoxCollider() : nullptr;
    if (!box) return {0, 0};
    // On edge, half the plate's width reaches down from its centre. With the slot at y 2, its box
    // bottom at 1.5 and a half width of 0.4, the offset is 1.5 - (2 - 0.4) = -0.1, which puts the
    // centre at 1.9 and the lower edge on the box bottom.
    return {0, box->bounds().min().y - (TransformExt::Pos(box->node()).y - m_halfWidth)};
}

void ZovPlate::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    auto* slot = dynamic_cast<ZovPlaceColliderPart*>(colliderData.collidedPart2.Get());
    ZovStickable* stickable = m_stickable.Get();
    // The rack test here keeps its case, as the sticking always has.
    if (!slot || !stickable || !slot->node()->name().starts_with(kRackPrefix)) return;
    ZovUnmoveCollider* collider = slot->UnmoveCollider();
    stickable->DoStick(StickMode::ObjectCenterToParent, collider ? collider->Owner() : nullptr, slot, Owner(),
                       colliderData.collidedPart1.Get(), kStickTime, GetOffsetInVerticalPlace(slot), kRackRotation,
                       {1, 1}, StickableSenderEv(kStickEv), nullptr, "", false);
}

void ZovPlate::OnStartGame() {
    ZovComponentActive::OnStartGame();
    platform::Node* parent = node()->parent();
    if (!parent || !IsRackName(parent->name())) return;
    auto* slot = parent->GetComponent<ZovPlaceColliderPart>();
    platform::BoxCollider2D* box = slot ? slot->BoxCollider() : nullptr;
    if (!box) return;
    const bool wasEnabled = box->enabled();
    // The box is switched on only while its bounds are read and then gets its former state back,
    // so a slot that was off stays off.
    box->SetEnabled(true);
    const platform::Vector2 offset = GetOffsetInVerticalPlace(slot);
    box->SetEnabled(wasEnabled);
    const platform::Vector3 p = node()->localPosition();
    node()->SetLocalPosition({offset.x, offset.y, p.z});
    // Only the Parts child is turned, leaving the plate's own node as it was.
    if (platform::Node* parts = node()->FindChild("Parts")) TransformExt::SetLocalRotation(parts, kRackRotation);
}

/*
 * Switches a tent between an open shelter and a folded bundle. SetOpen is the one place that
 * changes state, and it swaps the sprites, tap box, inner places, dragging and bottom collider
 * together. OnStartGame calls it silently with the saved or authored state, while OnTap calls it
 * with effects and then lets the tent drop through SetFall. A tap is refused while the tent holds
 * something or is still moving, so emptiness has to be kept current by the collider callbacks.
 */
#include "props/home/zov_foldable_tent.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovFoldableTent);

void ZovFoldableTentSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_isOpen); }

void ZovFoldableTent::Describe(platform::Fields& f) {
    ZovUserInputTapWithDisabler::Describe(f);
    QLLBY_FIELDS(f, m_isOpen, m_mainRenderer, m_backSprite, m_openSpriteMain, m_openSpriteBack, m_closeSpriteMain,
                 m_openTapAreaSize, m_closeTapAreaSize, m_tapArea, m_openBottomData, m_openSfx, m_closeSfx);
}

void ZovFoldableTent::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovUserInputTapWithDisabler::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovObject* owner = Owner();
    if (!owner) return;
    // Becomes null if the tap area is not a box, and SetOpen then leaves its size alone.
    m_tapAreaBoxCollider = dynamic_cast<platform::BoxCollider2D*>(owner->Parts().TapArea());
    m_draggable = owner->ComponentSystem().GetComponent<ZovDraggable>();
    // Cleared so that a second init does not list the same places twice.
    m_unmoveColliders.clear();
    for (ZovPlaceCollider* place : owner->ComponentSystem().GetComponents<ZovPlaceCollider>())
        m_unmoveColliders.emplace_back(place);
}

void ZovFoldableTent::OnStartGame() {
    // A loaded state wins over the authored m_isOpen.
    const bool open = m_loadModel ? m_loadModel->m_isOpen == 1 : m_isOpen;
    SetOpen(open, false, false);
    // Counts children already in the tent at the start, for which no submit or landing callback
    // may have come.
    CheckIfTentIsEmpty();
}

void ZovFoldableTent::SetOpen(bool value, bool playAnimation, bool playSfx) {
    m_isOpen = value;
    platform::SpriteRenderer* front = m_mainRenderer.Get();
    platform::SpriteRenderer* back = m_backSprite.Get();
    platform::BoxCollider2D* tapBox = m_tapAreaBoxCollider.Get();
    if (value) {
        if (front) front->SetSprite(m_openSpriteMain);
        if (back) back->SetSprite(m_openSpriteBack);
        if (tapBox) tapBox->SetSize(m_openTapAreaSize);
        SetColliderActive(true);
        SetDraggableActive(false);
        // An open tent stands upright, however the bundle was turned when it was tapped.
        if (ZovObject* owner = Owner()) owner->node()->SetEulerAngles({0, 0, 0});
    } else {
        if (front) front->SetSprite(m_closeSpriteMain);
        if (back) back->SetSprite(nullptr);
        if (tapBox) tapBox->SetSize(m_closeTapAreaSize);
        SetColliderActive(false);
        SetDraggableActive(true);
    }
    // Comes after the sprite and tap box changes, so the parts are re-initialised in the new state
    // before their size is read.
    AdjustBottomCollider(value, playAnimation);
    if (playAnimation) PlayParticle();
    if (playSfx)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(value ? m_openSfx : m_closeSfx);
}

void ZovFoldableTent::SetColliderActive(bool statement) {
    // Opening clears all disablers on a place, not just the tent's own, while folding adds the
    // tent as one.
    for (const auto& ref : m_unmoveColliders) {
        ZovPlaceCollider* place = ref.Get();
        if (!place) continue;
        if (statement)
            place->ClearAllDisabler();
        else
            place->AddDisabler(this, false);
    }
}

void ZovFoldableTent::SetDraggableActive(bool statement) {
    if (ZovDraggable* drag = m_draggable.Get()) drag->SetIsActive(statement);
}

void ZovFoldableTent::AdjustBottomCollider(bool isOpen, bool isPlayAnimation) {
    ZovObject* owner = Owner();
    ZovObjectBottom* bottom = owner ? owner->Bottom() : nullptr;
    platform::BoxCollider2D* box = bottom ? bottom->Box() : nullptr;
    if (!box) return;
    owner->Parts().ReInit();
    const PartData* parts = owner->Parts().Data.get();
    platform::Node* boxNode = box->node();
    if (isOpen) {
        if (platform::BoxCollider2D* authored = m_openBottomData.Get()) {
            // Local coordinates are copied as they stand, so the authored box and the bottom box
            // need the same parent space.
            const platform::Vector3 at = authored->node()->localPosition();
            boxNode->SetLocalPosition({at.x, at.y, boxNode->localPosition().z});
            box->SetSize(authored->size());
        }
        // Lifts the tent by half its height when a tap opens it: a height of 2 raises it by 1. At
        // game start this is skipped, so a restored tent keeps its position.
        if (isPlayAnimation && parts) {
            platform::Node* root = owner->node();
            const platform::Vector3 p = root->position();
            root->SetPosition({p.x, p.y + parts->m_size.y / 2, p.z});
        }
    } else if (parts) {
        platform::Node* partsNode = owner->Parts().Trans();
        const platform::Vector3 mid = partsNode ? partsNode->position() : owner->node()->position();
        const platform::Vector3 was = boxNode->position();
        // Puts a thin strip along the bottom edge of the bundle. At scale 1, with the middle at y
        // 3 and a height of 1, the centre is 3 - 0.5 + 0.05 = 2.55, and a box 0.1 high spans 2.5
        // to 2.6.
        boxNode->SetPosition({mid.x, mid.y - parts->m_size.y / 2 + 0.05f, was.z});
        box->SetSize({parts->m_size.x, 0.1f});
    }
    // With no offset the box is centred on its node, which the positions above rely on.
    box->SetOffset({0, 0});
    // Must follow the moves and resizes so that the bottom takes up the final box.
    bottom->ReInit();
}

void ZovFoldableTent::PlayParticle() { home::Puff(GameController(), Owner()); }

bool ZovFoldableTent::IsGravityMoving() const {
    auto* gravity = home::ComponentOf<ZovGravityable>(Owner());
    return gravity && (gravity->IsMoving() || gravity->IsJumpReleasing);
}

void ZovFoldableTent::OnTap(platform::Collider2D* pressedCol2D) {
    if (!IsAccessible()) return;
    ZovTapArea* area = m_tapArea.Get();
    // A null collider or one other than the tent's own tap area does not count as a tap.
    if (!area || !pressedCol2D || area->Collider2D() != pressedCol2D) return;
    if (!m_tentIsEmpty || IsGravityMoving()) return;
    SetOpen(!m_isOpen, true, true);
    // Follows SetOpen because opening may have lifted the tent, which then needs to come down.
    SetFall();
}

void ZovFoldableTent::SetFall() {
    ZovObject* owner = Owner();
    if (!owner) return;
    // Lets go of the current parent and ends the drag before the jump, so neither still holds the
    // tent when gravity takes over.
    owner->Parenting().SelfRelease(DragColliderExitType::ForceExit);
    owner->Motion().OnEndDrag();
    if (auto* gravity = owner->ComponentSystem().GetComponent<ZovGravityable>()) gravity->Jump();
}

void ZovFoldableTent::CheckIfTentIsEmpty() {
    ZovObject* owner = Owner();
    // A tent without an owner counts as empty.
    m_tentIsEmpty = !owner || owner->Parenting().Childs().empty();
}

/*
 * Runs two buttons over three pieces of shared state: the current cone, the current fruit and a
 * busy flag. Collider callbacks update the first two as objects come and go. The cone button moves
 * a cone from the stock to the counter; the ice-cream button checks cone, fruit and settings,
 * trashes the fruit, requests the serving and plays two tweens. The busy flag blocks both buttons
 * until the second tween's callback clears it.
 */
#include "props/food/zov_ice_cream_machine.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/i_gravityable.h"
#include "props/food/hand_out.h"
#include "props/food/zov_fruit.h"
#include "props/food/zov_ice_cream_cone.h"

namespace {

// The dragged fruit, when the part is the fruit slot and the object's types count as fruit.
ZovFruit* SlotFruit(const ColliderTriggerData& data) {
    ZovUnmoveColliderPart* place = data.collidedPart2.Get();
    ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* mover = part ? part->MoveCollider() : nullptr;
    // The slot is recognised by its node name, so renaming that node stops fruit from registering.
    // Part 2 of the data is the place and part 1 the moving object.
    if (!place || place->node()->name() != ZovIceCreamMachine::kFruitPlace || !mover || !data.checker ||
        !data.checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, ObjectType::Fruit))
        return nullptr;
    ZovObject* obj = mover->Owner();
    return obj ? obj->ComponentSystem().GetComponent<ZovFruit>() : nullptr;
}

ZovIceCreamCone* ConeOf(ZovObject* obj) { return obj ? obj->ComponentSystem().GetComponent<ZovIceCreamCone>() : nullptr; }

}  // namespace

QLLBY_REGISTER_COMPONENT(ZovIceCreamMachine);

void ZovIceCreamMachine::IceCreamFruit::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_iceCreamTemplatePath, m_fruitIds);
}

void ZovIceCreamMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_coneButton, m_iceCreamButton, m_conePool, m_coneSpawnSurface, m_iceCreamSettings);
}

void ZovIceCreamMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Cleared first so that a repeated initialisation does not list a cone twice.
    m_coneObjects.clear();
    if (platform::Node* pool = m_conePool.Get())
        for (ZovIceCreamCone* cone : pool->GetComponentsInChildren<ZovIceCreamCone>(true)) m_coneObjects.emplace_back(cone);
}

void ZovIceCreamMachine::OnStartGame() {
    ZovComponentActive::OnStartGame();
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween("tw_reset", {});
    // Picks up a cone or fruit that already sits under the machine at the start, without waiting
    // for a collider callback. ConeOnCounter later rejects a cone found elsewhere in the subtree.
    m_currentCone = node()->GetComponentInChildren<ZovIceCreamCone>();
    m_currentFruit = node()->GetComponentInChildren<ZovFruit>();
}

void ZovIceCreamMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    if (ZovFruit* fruit = SlotFruit(data)) m_currentFruit = fruit;
}

void ZovIceCreamMachine::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    // Only a fruit leaving the slot clears the reference; for other places and object types
    // SlotFruit returns null.
    if (SlotFruit(data)) m_currentFruit = nullptr;
}

bool ZovIceCreamMachine::IsValidFallingObj(ZovObject* obj) {
    ZovIceCreamCone* cone = ConeOf(obj);
    // This query has a side effect: a cone asked about becomes the current one at once, wherever
    // it ends up, while a non-cone leaves the current one alone. SpawnIceCream therefore checks
    // again where the cone stands.
    if (cone) m_currentCone = cone;
    return cone != nullptr;
}

void ZovIceCreamMachine::OnObjectRemoved(IGravityable* removed) {
    if (ConeOf(removed ? removed->Owner() : nullptr)) m_currentCone = nullptr;
}

void ZovIceCreamMachine::OnTap(platform::Collider2D* collider) {
    if (!collider) return;
    if (ZovTapArea* b = m_coneButton.Get(); b && b->Collider2D() == collider) return SpawnCone();
    if (ZovTapArea* b = m_iceCreamButton.Get(); b && b->Collider2D() == collider) SpawnIceCream();
}

void ZovIceCreamMachine::SpawnCone() {
    std::erase_if(m_coneObjects, [](const auto& c) { return !c; });
    ZovUnmoveColliderPart* counter = m_coneSpawnSurface.Get();
    // An empty stock, a full counter or a running ice-cream sequence ends the tap here, before any
    // sound is played.
    if (m_coneObjects.empty() || (counter && counter->IsZovObjectChildFull()) || m_isBusy) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("drink_machine_lever", nullptr, 1);
    ZovIceCreamCone* cone = m_coneObjects.front().Get();
    m_coneObjects.erase(m_coneObjects.begin());
    ZovObject* obj = cone->Owner();
    if (!obj) return;
    obj->node()->SetActive(true);
    hand_out::ToSurface(GameController(), obj, dynamic_cast<ZovSurfacePart*>(counter));
    m_currentCone = cone;
    hand_out::Sparkle(GameController(), obj);
}

bool ZovIceCreamMachine::ConeOnCounter(const ZovIceCreamCone* cone) const {
    const ZovUnmoveColliderPart* counter = m_coneSpawnSurface.Get();
    const ZovObject* obj = cone ? cone->Owner() : nullptr;
    // This tests the node hierarchy, not positions; a missing cone, owner or counter gives false.
    return obj && counter && obj->node()->IsChildOf(counter->node());
}

void ZovIceCreamMachine::SpawnIceCream() {
    ZovIceCreamCone* cone = CurrentCone();
    ZovFruit* fruit = CurrentFruit();
    if (m_isBusy || !cone || !fruit) return;
    // A cone let down anywhere but the counter is not the machine's to fill.
    if (!ConeOnCounter(cone)) {
        m_currentCone = nullptr;
        return;
    }
    // The refusals here come before m_isBusy is set and the fruit is trashed, so a filled cone or
    // an unknown fruit costs the player nothing.
    if (cone->IceCreamExisted()) return;
    const IceCreamFruit* entry = nullptr;
    // The first matching entry wins: an id listed in entries 0 and 2 makes entry 0's template.
    for (const IceCreamFruit& e : m_iceCreamSettings)
        if (std::find(e.m_fruitIds.begin(), e.m_fruitIds.end(), fruit->m_fruitID) != e.m_fruitIds.end()) {
            entry = &e;
            break;
        }
    if (!entry) return;
    // Set before any work starts and cleared in the tw_off callback, so both tweens must finish
    // before either button works again.
    m_isBusy = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("drink_machine_lever", nullptr, 1);
    ZovGameController* game = GameController();
    if (auto* destruction =
            game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
        destruction && fruit->Owner())
        destruction->ToTrash(fruit->Owner());
    // The creation callback may run after this method returns, so it captures a Ref and checks it
    // again instead of holding a raw pointer.
    platform::Ref<ZovUnmoveColliderPart> place(cone->IcePlace());
    if (auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr)
        creator->CreatePendingZovObject(entry->m_iceCreamTemplatePath, place.Get(), {0, kIceCreamY}, "", true, false,
                                        [place](ZovObject* made) {
                                            // A missing template was logged by the creator.
                                            if (!made) return;
                                            made->node()->SetLocalScale({kIceCreamScale, kIceCreamScale, 1});
                                            if (ZovUnmoveColliderPart* p = place.Get()) p->InitChildCount();
                                        });
    ZovObject* owner = Owner();
    if (!owner) return;
    // The tween callbacks can run after this call; a Ref lets them find out that the machine is
    // gone.
    platform::Ref<ZovIceCreamMachine> self(this);
    owner->Tweener().PlayTween("tw_on", [self] {
        ZovIceCreamMachine* machine = self.Get();
        if (!machine) return;
        if (SfxManager* sfx = machine->m_sfxManager.Get()) sfx->PlaySound("drink_machine", nullptr, 1);
        // The fruit reference is dropped only now, after tw_on; until then the busy flag keeps the
        // trashed fruit from being used again.
        machine->m_currentFruit = nullptr;
        if (ZovObject* o = machine->Owner())
            o->Tweener().PlayTween("tw_off", [self] {
                if (ZovIceCreamMachine* m = self.Get()) m->m_isBusy = false;
            });
    });
}

/*
 * Turns a filled bottle into a labelled product. A bottle becomes current at game start or when it
 * is submitted, and stops being current when that same bottle is dragged. A tap on the button runs
 * StartLabelling, which picks the entry for the bottle's drink, plays the machine's tweens and
 * starts Replace; that routine waits, trashes the bottle and requests the new object at the spawn
 * place. While m_isBusy is set, a second start and new bottles are refused.
 */
#include "props/food/zov_juicer_bottling.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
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
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/food/zov_empty_bottle.h"

namespace {

// The dragged object's bottle when the object is a labelable bottle by its types.
ZovObject* LabelableObject(const ColliderTriggerData& data) {
    ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* mover = part ? part->MoveCollider() : nullptr;
    if (!mover || !data.checker ||
        !data.checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, ObjectType::LableableBottle))
        return nullptr;
    return mover->Owner();
}

}  // namespace

QLLBY_REGISTER_COMPONENT(ZovJuicerBottling);

void ZovJuicerBottling::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_button, m_spawnPlace, m_bottlingData, m_startLabeltween, m_stopLabelTween);
}

void ZovJuicerBottling::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovJuicerBottling::OnStartGame() {
    ZovComponentActive::OnStartGame();
    m_emptyBottle = node()->GetComponentInChildren<ZovEmptyBottle>(true);
    if (ZovEmptyBottle* bottle = Bottle()) bottle->SetDragActive(true);
}

void ZovJuicerBottling::OnTap(platform::Collider2D* collider) {
    ZovTapArea* button = m_button.Get();
    // Only the button's own collider starts the machine; taps on other colliders are ignored.
    if (collider && button && button->Collider2D() == collider) StartLabelling();
}

void ZovJuicerBottling::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    if (ZovObject* obj = LabelableObject(data)) m_emptyBottle = obj->ComponentSystem().GetComponent<ZovEmptyBottle>();
}

void ZovJuicerBottling::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    // Another bottle passing over leaves the one standing here in place.
    ZovObject* obj = LabelableObject(data);
    ZovEmptyBottle* bottle = Bottle();
    if (obj && bottle && bottle->Owner() == obj) m_emptyBottle = nullptr;
}

bool ZovJuicerBottling::IsValidStickingObj(ZovObject*) {
    ZovUnmoveColliderPart* spawn = m_spawnPlace.Get();
    // A product still lying at the spawn place keeps new bottles out; with no spawn place only
    // m_isBusy counts.
    return !m_isBusy && (!spawn || spawn->node()->children().empty());
}

void ZovJuicerBottling::StartLabelling() {
    ZovEmptyBottle* bottle = Bottle();
    if (!bottle || m_isBusy) return;
    const std::string drink = bottle->DrinkID();
    const JuicerBottlingData* entry = nullptr;
    for (const JuicerBottlingData& d : m_bottlingData)
        if (d.m_drinkID == drink) {
            entry = &d;
            break;
        }
    // A drink without an entry or an empty bottle stops here, before any sound or lock.
    if (!entry || bottle->GlassIsEmpty()) return;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound("drink_machine_lever", owner ? owner->node() : nullptr, 1);
        sfx->PlaySound("machine_press", owner ? owner->node() : nullptr, 1);
    }
    m_isBusy = true;
    bottle->SetDragActive(false);
    StartRoutine(Replace(bottle, entry->m_templatePath));
    if (!owner) return;
    platform::Ref<ZovJuicerBottling> self(this);
    // The stop tween is started from the start tween's callback, and the stop tween's callback
    // then frees the machine. Each callback looks the machine up again, since it may be gone by
    // then.
    owner->Tweener().PlayTween(m_startLabeltween, [self] {
        ZovJuicerBottling* machine = self.Get();
        if (!machine || !machine->Owner()) return;
        machine->Owner()->Tweener().PlayTween(machine->m_stopLabelTween, [self] {
            if (ZovJuicerBottling* m = self.Get()) m->m_isBusy = false;
        });
    });
}

// Both arguments are taken by value, since the routine goes on after StartLabelling has returned.
// The bottle is held as a Ref and looked up again after the wait, when it may be gone.
platform::Routine ZovJuicerBottling::Replace(platform::Ref<ZovEmptyBottle> bottle, std::string templatePath) {
    co_await platform::WaitSeconds{kReplaceDelay};
    ZovGameController* game = GameController();
    if (!game) co_return;
    auto* destruction = dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction));
    if (ZovEmptyBottle* b = bottle.Get(); b && destruction && b->Owner()) destruction->ToTrash(b->Owner());
    // Clears the slot only if it still holds this bottle, so another one registered during the
    // wait is kept.
    if (m_emptyBottle.Get() == bottle.Get()) m_emptyBottle = nullptr;
    // The new object is requested even when the old bottle was already gone.
    if (auto* creator = dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()))
        creator->CreatePendingZovObject(templatePath, m_spawnPlace.Get(), {0, 0}, "", true, false);
}

/*
 * Turns a dropped fruit into the pie its material names. OnSubmitItem starts two things at once:
 * the pie's creation in a hidden place and the take-in of the fruit behind a closed, busy door.
 * When the fruit is in, TakenIn trashes it and starts Bake, which waits, sets out the pie and
 * frees the machine. m_busy spans the whole run, while m_currentFruit is set only until the fruit
 * has been settled, by the take-in or by a save.
 */
#include "props/food/zov_pie_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/stick/i_stickable.h"
#include "props/food/hand_out.h"
#include "props/food/machine_product.h"
#include "props/food/zov_pie_material.h"

QLLBY_REGISTER_COMPONENT(ZovPieMachine);

void ZovPieMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_doorController, m_hiddenSurface);
}

void ZovPieMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_surface = machine_product::FirstSurfacePart(Owner());
}

void ZovPieMachine::OnStartGame() {
    ZovComponentActive::OnStartGame();
    machine_product::SetOutHidden(GameController(), Owner(), m_hiddenSurface.Get(), m_surface.Get());
}

bool ZovPieMachine::IsValidStickingObj(ZovObject* obj) {
    if (m_busy || !obj) return false;
    return obj->ComponentSystem().GetComponent<ZovPieMaterial>() && obj->ComponentSystem().GetComponent<IStickable>();
}

void ZovPieMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* fruit = TakeIn::Item(colliderData);
    const auto* recipe = fruit ? fruit->ComponentSystem().GetComponent<ZovPieMaterial>() : nullptr;
    if (!recipe) return;
    m_currentFruit = fruit;
    m_busy = true;
    // Creation may answer after the machine or the fruit is gone, so the callback holds refs and
    // tests each before use.
    platform::Ref<ZovPieMachine> self(this);
    platform::Ref<ZovObject> fruitRef(fruit);
    machine_product::MakeHidden(GameController(), recipe->m_piePath, m_hiddenSurface.Get(),
                                [self, fruitRef](ZovObject* pie) {
                                    ZovPieMachine* machine = self.Get();
                                    if (!machine || !pie) return;
                                    machine->m_createdPie = pie;
                                    if (ZovObject* f = fruitRef.Get()) f->PuffInto.push_back(pie->ObjectId);
                                });
    if (ZovDoor* door = m_doorController.Get()) {
        door->CloseDoor(0);
        door->SetBusy(true);
    }
    m_takeIn.Start(*this, fruit, colliderData, m_sfxManager.Get(), false, [this](ZovObject* f) { TakenIn(f); });
}

void ZovPieMachine::TakenIn(ZovObject* fruit) {
    // Settled already by a save.
    if (!m_currentFruit) return;
    machine_product::Trash(GameController(), fruit);
    // Clearing this makes a second call return early, so the fruit is trashed and baked once,
    // whether the take-in or a save gets here first.
    m_currentFruit = nullptr;
    StartRoutine(Bake());
}

// The pie comes out 1.2 s after the fruit is in, and the door is released 0.2 s later, at 1.4 s.
// With no pie to hand out, the door and m_busy are still released.
platform::Routine ZovPieMachine::Bake() {
    co_await platform::WaitSeconds{kBakeTime};
    if (ZovObject* pie = m_createdPie.Get()) {
        hand_out::ToSurface(GameController(), pie, m_surface.Get());
        hand_out::Sparkle(GameController(), pie);
    }
    co_await platform::WaitSeconds{kUnlockTime};
    if (ZovDoor* door = m_doorController.Get()) door->SetBusy(false);
    m_createdPie = nullptr;
    m_busy = false;
}

std::string ZovPieMachine::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    const std::string base = ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    if (isEditorSave) return base;
    // A fruit on its way in is not saved; play goes on as if it had gone in, and the pie waiting in
    // the hidden place is set out at the next start if it has not come out by then.
    if (ZovObject* fruit = m_currentFruit.Get()) {
        // The take-in is dropped first, since the fruit it is moving is about to be trashed.
        m_takeIn.Drop();
        TakenIn(fruit);
    }
    return base;
}

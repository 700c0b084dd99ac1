/*
 * Turns a dropped cob into a serving of popcorn and puts it on whatever surface is current. Once a
 * cob is submitted, the serving is made in a hidden place while the cob is taken in; then the work
 * tween and its sound run, and one frame after the tween ends the serving is set out. The current
 * surface is the machine's own until an object with a ZovSurface falls onto it, and becomes the
 * machine's own again when an object is removed. m_busy blocks further cobs from the drop until
 * the serving.
 */
#include "props/food/zov_popcorn_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface.h"
#include "play/physics/i_gravityable.h"
#include "play/physics/stick/i_stickable.h"
#include "props/food/hand_out.h"
#include "props/food/machine_product.h"

QLLBY_REGISTER_COMPONENT(ZovPopcornMachine);

void ZovPopcornMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_templateResultPath, m_hiddenSurface);
}

void ZovPopcornMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovSurfacePart* surface = machine_product::FirstSurfacePart(Owner());
    // An inactive surface part is not taken as the default, so the machine then has no surface of
    // its own.
    if (surface && surface->node()->activeSelf()) m_defaultSurface = surface;
}

void ZovPopcornMachine::OnStartGame() {
    ZovComponentActive::OnStartGame();
    // A bowl left standing on the machine takes the next serving.
    if (ZovObject* owner = Owner(); owner && m_defaultSurface)
        for (ZovObject* o : owner->node()->GetComponentsInChildren<ZovObject>(true))
            if (o != owner && o->node()->parent() == m_defaultSurface->node()) {
                SetDropSurface(o);
                break;
            }
    // Comes after the search above, so a bowl found there keeps precedence, and before
    // SetOutHidden, which is given the result.
    if (!m_currentSurface) m_currentSurface = m_defaultSurface;
    machine_product::SetOutHidden(GameController(), Owner(), m_hiddenSurface.Get(), m_currentSurface.Get());
}

bool ZovPopcornMachine::IsValidStickingObj(ZovObject* obj) {
    return !m_busy && obj && obj->ComponentSystem().GetComponent<IStickable>();
}

void ZovPopcornMachine::OnSelectedSurface(IGravityable* fallingObj) {
    SetDropSurface(fallingObj ? fallingObj->Owner() : nullptr);
}

void ZovPopcornMachine::OnObjectRemoved(IGravityable*) { m_currentSurface = m_defaultSurface; }

void ZovPopcornMachine::SetDropSurface(ZovObject* obj) {
    auto* surface = obj ? obj->node()->GetComponent<ZovSurface>() : nullptr;
    // An object without a ZovSurface changes nothing, so it does not displace the present surface.
    if (!surface) return;
    const auto parts = surface->UnmoveColliderParts();
    m_currentSurface = parts.empty() ? nullptr : dynamic_cast<ZovSurfacePart*>(parts.back());
}

void ZovPopcornMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* cob = TakeIn::Item(colliderData);
    if (!cob) return;
    m_currentCorn = cob;
    m_busy = true;
    // The serving may be created after this machine is gone, hence the ref.
    platform::Ref<ZovPopcornMachine> self(this);
    machine_product::MakeHidden(GameController(), m_templateResultPath, m_hiddenSurface.Get(), [self](ZovObject* corn) {
        if (ZovPopcornMachine* machine = self.Get()) machine->m_createdCorn = corn;
    });
    m_takeIn.Start(*this, cob, colliderData, m_sfxManager.Get(), true, [this](ZovObject* c) { TakenIn(c); });
}

void ZovPopcornMachine::TakenIn(ZovObject* cob) {
    // Settled already by a save.
    if (!m_currentCorn) return;
    machine_product::Trash(GameController(), cob);
    m_currentCorn = nullptr;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kWorkSfx, owner ? owner->node() : nullptr);
    platform::Ref<ZovPopcornMachine> self(this);
    // The end callback stops the work sound and starts the serving; it holds a ref because the
    // machine may be gone by then.
    const bool played = owner && owner->Tweener().PlayExistingTween(kWorkTween, [self] {
        ZovPopcornMachine* machine = self.Get();
        if (!machine) return;
        ZovObject* o = machine->Owner();
        if (SfxManager* sfx = machine->m_sfxManager.Get()) sfx->StopAudioByName(kWorkSfx, o ? o->node() : nullptr);
        machine->StartRoutine(machine->ServeNextFrame());
    });
    // Without its tween the machine would wait for ever.
    if (!played) StartRoutine(ServeNextFrame());
}

platform::Routine ZovPopcornMachine::ServeNextFrame() {
    co_await platform::NextFrame{};
    // The surface is read now, not at the drop, so a bowl placed during the work still catches the
    // popcorn. Without a created serving the machine is simply freed.
    if (ZovObject* corn = m_createdCorn.Get()) {
        hand_out::ToSurface(GameController(), corn, m_currentSurface.Get());
        hand_out::Sparkle(GameController(), corn);
    }
    m_createdCorn = nullptr;
    m_busy = false;
}

std::string ZovPopcornMachine::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    const std::string base = ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    if (isEditorSave) return base;
    // A cob on its way in is not saved; play goes on as if it had gone in.
    if (ZovObject* cob = m_currentCorn.Get()) {
        // Dropped before TakenIn trashes the cob; the cleared m_currentCorn then stops a later
        // call from serving twice.
        m_takeIn.Drop();
        TakenIn(cob);
    }
    return base;
}

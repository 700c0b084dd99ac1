/*
 * Models a machine with a single charge of milk, held in m_canPour. The kettle calls FillMilk and
 * StopFillMilk, UpdateComponent runs the fill timer in between, and its expiry sets the charge. A
 * tap on the button spends the charge on the attached glass, whose OnGlassFull callback then ends
 * the pour in GlassFull. Landing and removal events keep m_attachedGlass current, and the save
 * model stores the charge but not a partial fill.
 */
#include "props/food/zov_milk_bottle_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "play/physics/i_gravityable.h"
#include "props/food/zov_drinkable.h"

QLLBY_REGISTER_COMPONENT(ZovMilkBottleMachine);

void ZovMilkBottleMachineSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_canSpawn); }

void ZovMilkBottleMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    // The field goes through a platform::Color local because the member is a Color32; the result
    // is converted back only on reading, so writing leaves the member untouched.
    platform::Color color = m_milkColor;
    f.Field("m_milkColor", color);
    if (f.reading()) m_milkColor = color;
    QLLBY_FIELDS(f, m_spawnButton, m_fillingDuration, m_tapSfx, m_pourSfx, m_drinkID);
}

void ZovMilkBottleMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_timer.reset();
}

ZovDrinkable* ZovMilkBottleMachine::AttachedGlass() const { return dynamic_cast<ZovDrinkable*>(m_attachedGlass.Get()); }

// Makes the glass the current one and subscribes to its full event. A handler already set is kept
// unless replaceHandler is true, as at game start; a landing glass keeps its own. Null just
// detaches.
void ZovMilkBottleMachine::Attach(ZovDrinkable* glass, bool replaceHandler) {
    m_attachedGlass = glass;
    if (!glass || (glass->OnGlassFull && !replaceHandler)) return;
    platform::Ref<ZovMilkBottleMachine> self(this);
    glass->OnGlassFull = [self] {
        if (ZovMilkBottleMachine* machine = self.Get()) machine->GlassFull();
    };
}

void ZovMilkBottleMachine::OnStartGame() {
    ZovComponentActive::OnStartGame();
    ZovDrinkable* glass = node()->GetComponentInChildren<ZovDrinkable>(true);
    Attach(glass, true);
    if (glass) glass->SetDragActive(true);
}

void ZovMilkBottleMachine::OnObjectLanded(IGravityable* landed) {
    ZovObject* obj = landed ? landed->Owner() : nullptr;
    // Something else set down beside the glass (the kettle) leaves it the machine's glass.
    if (ZovDrinkable* glass = obj ? obj->node()->GetComponent<ZovDrinkable>() : nullptr) Attach(glass, false);
}

void ZovMilkBottleMachine::OnObjectRemoved(IGravityable* removed) {
    ZovDrinkable* glass = AttachedGlass();
    // Compares owning objects, because the event carries an IGravityable and not the glass itself.
    // Anything else lifted off leaves the glass attached.
    if (!glass || !removed || removed->Owner() != glass->Owner()) return;
    // Without this, the glass would still call this machine when something fills it elsewhere.
    glass->OnGlassFull = nullptr;
    m_attachedGlass = nullptr;
}

void ZovMilkBottleMachine::OnTap(platform::Collider2D* collider) {
    ZovTapArea* button = m_spawnButton.Get();
    if (!collider || !button || button->Collider2D() != collider || !m_canPour) return;
    StartPouring();
}

void ZovMilkBottleMachine::FillMilk() {
    m_isFilling = true;
    // An existing timer is kept, which is what lets an interrupted fill resume; StopFillMilk
    // clears only the flag.
    if (!m_timer) m_timer.emplace(m_fillingDuration);
}

void ZovMilkBottleMachine::StopFillMilk() {
    m_isFilling = false;
    if (ZovDrinkable* glass = AttachedGlass()) glass->SetDragActive(true);
}

void ZovMilkBottleMachine::UpdateComponent(float dt) {
    if (m_canPour || !m_isFilling || !m_timer) return;
    m_timer->UpdateTimer(dt);
    // Expiry is tested after the first step only, so a timer that runs out in the second step
    // below is noticed in the next frame. With the default duration of 5, filling takes about 2.5
    // of pouring.
    if (m_timer->GetDeltaTime() < 0) {
        SetCanPour(true);
        m_isFilling = false;
        // Dropped so that the next FillMilk starts from the full duration.
        m_timer.reset();
        return;
    }
    // Twice a frame: a fill takes half the authored time of pouring.
    m_timer->UpdateTimer(dt);
}

void ZovMilkBottleMachine::SetCanPour(bool canPour) {
    // Set before the owner check, so the charge changes even when there is no owner to animate.
    m_canPour = canPour;
    ZovObject* owner = Owner();
    if (!owner) return;
    ZovTween& tweens = owner->Tweener();
    if (!canPour) {
        tweens.StopTween(kIdleTween);
        tweens.PlayTween(kStopIdleTween, {});
        return;
    }
    // The start-up sound marks a real change: it is skipped while a save is being applied and when
    // the idle tween already plays.
    if (!m_isLoadState && !tweens.IsTweenPlaying(kIdleTween))
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("machine_on", owner->node(), 1);
    tweens.PlayTween(kIdleTween, {});
}

void ZovMilkBottleMachine::StartPouring() {
    ZovDrinkable* glass = AttachedGlass();
    // A missing or full glass returns before the charge is spent, so the milk stays for a later
    // tap.
    if (!glass || glass->IsFull()) return;
    SetCanPour(false);
    if (SfxManager* sfx = m_sfxManager.Get()) {
        platform::Node* at = Owner() ? Owner()->node() : node();
        sfx->PlaySound(m_tapSfx, at);
        sfx->PlaySound(m_pourSfx, at);
    }
    // The glass cannot be dragged while it fills; GlassFull releases it again.
    glass->SetDragActive(false);
    glass->SetRefilling(true, m_milkColor, nullptr, m_drinkID);
}

void ZovMilkBottleMachine::GlassFull() {
    ZovDrinkable* glass = AttachedGlass();
    if (glass) {
        glass->Refilling(false);
        glass->SetDragActive(true);
        glass->OnGlassFull = nullptr;
    }
    m_timer.reset();
    // The machine lets go of a full glass, so a later tap pours nothing until a glass lands again.
    m_attachedGlass = nullptr;
}

ZovMilkBottleMachineSaveModel ZovMilkBottleMachine::SaveState(ObjectData*, bool) {
    return {m_canPour ? 1 : 0};
}

void ZovMilkBottleMachine::LoadState(const ZovMilkBottleMachineSaveModel& model) {
    // Raised only around the call, so that restoring a charged machine makes no start-up sound.
    m_isLoadState = true;
    SetCanPour(model.m_canSpawn == 1);
    m_isLoadState = false;
}

void ZovMilkBottleMachine::NothingLoaded() {
    m_isLoadState = true;
    SetCanPour(false);
    m_isLoadState = false;
}

/*
 * Provides the steps from which the vehicles build their trips, each taking a callback for what
 * follows. Movement comes from named tweens on the vehicle's root, advanced by UpdateComponent,
 * while the booth decides when a barrier request goes on. DriveIn and DriveOffSite join the two,
 * and a derived class adds its own steps between them. The rider is tracked separately, through
 * drops and removals, and is mirrored to match m_isFaceLeft.
 */
#include "props/rides/zov_construction_vehicle.h"

#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "play/engine/components/zov_component_base.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_collideable.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "props/rides/dropped_character.h"
#include "props/rides/zov_construction_booth_controller.h"

ZovConstructionVehicle::ZovConstructionVehicle() = default;
ZovConstructionVehicle::~ZovConstructionVehicle() = default;

void ZovConstructionVehicle::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovSimpleTask::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
    ZovObject* owner = Owner();
    platform::Node* root = owner ? owner->node() : node();
    m_tweener->Add(root, true);
    m_boothController = dynamic_cast<ZovConstructionBoothController*>(TaskController());
    // A character saved riding the vehicle.
    m_characterRiding = root->GetComponentInChildren<ZovCharacter>();
    // Comes after the rider lookup, so a rider restored from a save gets the right scale too.
    SetFacingLeft(false);
}

void ZovConstructionVehicle::OnStartGame() {
    ZovSimpleTask::OnStartGame();
    SetFacingLeft(false);
    if (ZovObject* owner = Owner()) owner->node()->SetLocalScale({1, 1, 1});
}

// Mirrors the rider alone; the vehicle's own node is not scaled here. The flag is stored even with
// no rider, so that OnCharEnter can apply it to one who boards later. The rider's x and y scale
// are overwritten with 1 or -1 and 1, and z is kept.
void ZovConstructionVehicle::SetFacingLeft(bool left) {
    m_isFaceLeft = left;
    ZovCharacter* rider = m_characterRiding.Get();
    ZovObject* riderObject = rider ? rider->Owner() : nullptr;
    if (!riderObject) return;
    platform::Node* root = riderObject->node();
    root->SetLocalScale({left ? -1.0f : 1.0f, 1, root->localScale().z});
}

void ZovConstructionVehicle::OnCharEnter(ZovCharacter* character) {
    m_characterRiding = character;
    SetFacingLeft(m_isFaceLeft);
}

void ZovConstructionVehicle::OnCharExit() { m_characterRiding = nullptr; }

void ZovConstructionVehicle::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
    ZovCharacter* rider = m_characterRiding.Get();
    ZovObject* riderObject = rider ? rider->Owner() : nullptr;
    // Something else may set the rider's scale back while the vehicle faces left: an x of 1 is
    // turned to -1 again on the next update.
    if (riderObject && m_isFaceLeft && riderObject->node()->localScale().x > 0) SetFacingLeft(true);
}

void ZovConstructionVehicle::OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    ZovCharacter* character = rides::DroppedCharacter(moveCollider, colliderData);
    if (!character) return;
    // The rider is recorded first, so an OnRiderDropped override can already use Rider().
    OnCharEnter(character);
    OnRiderDropped();
}

void ZovConstructionVehicle::OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    if (rides::DroppedCharacter(moveCollider, colliderData)) OnCharExit();
}

// The tweener exists only after InitComponent. Before that the request is dropped together with
// `done`, so a chain of steps cannot be started earlier.
void ZovConstructionVehicle::Play(std::initializer_list<std::string_view> ids, OnCompleteCallback done) {
    if (m_tweener) m_tweener->PlayExistingTween(ids, std::move(done));
}

void ZovConstructionVehicle::Stop(std::string_view id) {
    if (m_tweener) m_tweener->StopTween(id);
}

void ZovConstructionVehicle::PlaySfx(const SfxData& sfx) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(sfx, Owner() ? Owner()->node() : node());
}

void ZovConstructionVehicle::PlaySfx(const std::string& name, float delay) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(name, Owner() ? Owner()->node() : node(), 1, delay);
}

void ZovConstructionVehicle::StopSfx(const std::string& name) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->StopAudioByName(name, Owner() ? Owner()->node() : node());
}

// The wheels turn in a chunk of their own: each step ends with its drive tween, not the wheels.
void ZovConstructionVehicle::DriveIn(const SfxData& sfx, bool wheelsThroughBarrier, std::function<void()> parked) {
    SetIsBusy(true);
    Play({"tw_idle"});
    PlaySfx(sfx);
    Play({"tw_wheel"});
    Play({"tw_in"}, [this, wheelsThroughBarrier, parked = std::move(parked)] {
        Stop("tw_wheel");
        OpenBarrier([this, wheelsThroughBarrier, parked] {
            // The wheels were stopped for the wait at the barrier, so without this they stay still
            // until the vehicle is parked.
            if (wheelsThroughBarrier) Play({"tw_wheel"});
            Play({"tw_inpos"}, parked);
        });
    });
}

// The wheels stand still while the barrier opens and then turn until StopDriving, which `gone` is
// expected to call.
void ZovConstructionVehicle::DriveOffSite(std::function<void()> gone) {
    Stop("tw_wheel");
    OpenBarrier([this, gone = std::move(gone)] {
        Play({"tw_wheel"});
        Play({"tw_outpos"}, gone);
    });
}

void ZovConstructionVehicle::StopDriving() {
    CloseBarrier();
    Stop("tw_idle");
    Stop("tw_wheel");
}

void ZovConstructionVehicle::SetBoothController(ZovConstructionBoothController* booth) { m_boothController = booth; }

// Without a booth there is no barrier to wait for, and `next` runs at once so the trip does not
// stall. With one, the booth receives the callback.
void ZovConstructionVehicle::OpenBarrier(std::function<void()> next) {
    if (ZovConstructionBoothController* booth = m_boothController.Get())
        booth->OpenBarrier(this, std::move(next));
    else if (next)
        next();
}

void ZovConstructionVehicle::CloseBarrier() {
    if (ZovConstructionBoothController* booth = m_boothController.Get()) booth->CloseBarrier(this);
}

void ZovConstructionVehicle::ReportToBooth() {
    if (ZovConstructionBoothController* booth = m_boothController.Get()) booth->OnTaskDoneCheck(this);
}

/*
 * Switches a machine on and off according to the coins lying under its slot node. A submitted coin
 * is reparented to the slot, eased into place by a routine, and only then turns the machine on;
 * taking out the last coin cancels that routine and turns it off. Nothing is stored about the
 * coins: the count is taken from the child objects each time, also at game start. Subclasses hook
 * in through TurnMachine and OnCoinRemoved.
 */
#include "props/rides/zov_game_machine.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/layers/zov_layer_controller.h"

QLLBY_REGISTER_COMPONENT(ZovGameMachine);

namespace {
// The moving part may sit below the coin's root, so the object is looked up through its parents.
// Gives null when the part is gone.
ZovObject* CoinOf(const ColliderTriggerData& data) {
    ZovMoveColliderPart* part = data.collidedPart1.Get();
    return part ? part->node()->GetComponentInParent<ZovObject>(true) : nullptr;
}
}  // namespace

void ZovGameMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_turnOnIndicator);
}

void ZovGameMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovGameMachine::OnStartGame() {
    ZovComponentActive::OnStartGame();
    // TurnMachine is virtual, so a subclass's override already runs inside this call.
    TurnMachine(CoinsInSlot() > 0);
}

int ZovGameMachine::CoinsInSlot(const ZovObject* except) const {
    ZovObject* owner = Owner();
    if (!owner) return 0;
    int n = 0;
    for (ZovObject* child : owner->node()->GetComponentsInChildren<ZovObject>(true)) {
        if (child == owner || child == except) continue;
        const platform::Node* parent = child->node()->parent();
        // Only a direct child of a node with the slot's name counts; objects nested deeper or
        // lying elsewhere on the machine do not.
        if (parent && parent->name() == kSlotName) ++n;
    }
    return n;
}

void ZovGameMachine::TurnMachine(bool value) {
    m_isOn = value;
    if (platform::Node* indicator = m_turnOnIndicator.Get()) indicator->SetActive(value);
}

void ZovGameMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* coin = CoinOf(colliderData);
    ZovUnmoveColliderPart* slot = colliderData.collidedPart2.Get();
    ZovObject* owner = Owner();
    ZovGameController* game = m_gameController.Get();
    auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
    if (!coin || !slot || !owner || !layers) return;
    // The coin must be under the slot before the routine starts, because StickCoin reads its local
    // position and scale and eases them towards the slot's origin.
    layers->ChangeParent(coin, owner, slot->node(), 0, "", false);
    StartRoutine(StickCoin(coin));
}

void ZovGameMachine::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    // Another coin still in the slot keeps the game going.
    if (CoinsInSlot(CoinOf(colliderData)) > 0) return;
    // A coin pulled out while still settling would otherwise leave StickCoin running, and it would
    // turn on an empty machine.
    StopAllRoutines();
    // Runs while m_isOn still has its old value, so an override can tell whether the machine was
    // playing.
    OnCoinRemoved();
    TurnMachine(false);
}

platform::Routine ZovGameMachine::StickCoin(platform::Ref<ZovObject> coin) {
    PlaySfx("stickable", false);
    platform::Node* node = coin ? coin->node() : nullptr;
    if (!node) co_return;
    const platform::Vector3 fromScale = node->localScale();
    const platform::Vector3 fromPos = node->localPosition();
    float progress = 0;
    while (progress < 1) {
        co_await platform::NextFrame{};
        // The coin can be destroyed between frames, so the reference is checked again before its
        // node is used.
        if (!coin) co_return;
        // A frame of 0.05 s adds 0.25, so four such frames finish the move. The min keeps a long
        // frame from passing 1. Z keeps its starting value in both scale and position.
        progress += std::min(1 - progress, platform::Time::deltaTime() / kStickTime);
        node->SetLocalScale(platform::Vector3::Lerp(fromScale, {1, 1, fromScale.z}, progress));
        node->SetLocalPosition(platform::Vector3::Lerp(fromPos, {0, 0, fromPos.z}, progress));
    }
    co_await platform::WaitSeconds{kSwitchOnDelay};
    // Another coin may have switched the machine on during the wait; going on would repeat the
    // sound and call TurnMachine again.
    if (m_isOn) co_return;
    PlaySfx("machine_on", false);
    TurnMachine(true);
}

void ZovGameMachine::PlaySfx(const std::string& clip, bool positioned) {
    SfxManager* sfx = m_sfxManager.Get();
    ZovObject* owner = Owner();
    if (sfx) sfx->PlaySound(clip, positioned && owner ? owner->node() : nullptr);
}

void ZovGameMachine::StopSfx(const std::string& clip) {
    SfxManager* sfx = m_sfxManager.Get();
    ZovObject* owner = Owner();
    if (sfx) sfx->StopAudioByName(clip, owner ? owner->node() : nullptr);
}

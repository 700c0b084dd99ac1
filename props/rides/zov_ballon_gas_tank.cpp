/*
 * Holds a balloon on the tank's nozzle and fills it when the tank is tapped. OnSubmitItem sticks
 * an arriving balloon to the tank and starts Settle, which eases it into its resting pose;
 * OnStartGame puts a balloon already there straight into that pose. m_ballon is the balloon a tap
 * will fill, and it is cleared when that balloon is removed or reports itself full. Filling ends
 * in the callback of tw_inflate, which may run after the tank or the balloon is gone, so it holds
 * both through Refs.
 */
#include "props/rides/zov_ballon_gas_tank.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/stick/i_stickable.h"
#include "props/rides/zov_inflatable_ballon.h"

QLLBY_REGISTER_COMPONENT(ZovBallonGasTank);

namespace {
using platform::Vector2;

// Follows the chain from the moving part to its collider to the owning object; a gap anywhere
// gives null, which BallonOf passes on as "no balloon".
ZovObject* Arriving(const ColliderTriggerData& data) {
    ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* mover = part ? part->MoveCollider() : nullptr;
    return mover ? mover->Owner() : nullptr;
}

ZovInflatableBallon* BallonOf(ZovObject* obj) {
    return obj ? obj->ComponentSystem().GetComponent<ZovInflatableBallon>() : nullptr;
}

// Standing on the nozzle: its bottom on the nozzle's origin.
Vector2 RestPos(ZovObject* obj) { return {0, obj->Parts().Data ? obj->Parts().Data->m_halfSize.y : 0.0f}; }
}  // namespace

void ZovBallonGasTank::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovBallonGasTank::OnStartGame() {
    ZovComponentActive::OnStartGame();
    m_ballon = nullptr;
    for (ZovInflatableBallon* ballon : node()->GetComponentsInChildren<ZovInflatableBallon>(true)) {
        ZovObject* obj = ballon->Owner();
        // The search can also find a component belonging to the tank's own object, which is not a
        // balloon on the nozzle.
        if (!obj || obj == Owner()) continue;
        m_ballon = ballon;
        // OnTap switches dragging off until tw_inflate ends. A balloon found here has no such
        // callback pending, so dragging is switched on outright.
        if (auto* drag = obj->ComponentSystem().GetComponent<ZovDraggable>()) drag->SetIsActive(true);
        const Vector2 at = RestPos(obj);
        platform::Node* n = obj->node();
        // The same end pose as Settle reaches, without the easing; depth and z scale are kept.
        n->SetLocalPosition({at.x, at.y, n->localPosition().z});
        n->SetLocalScale({1, 1, n->localScale().z});
        return;
    }
}

bool ZovBallonGasTank::IsValidStickingObj(ZovObject* obj) { return BallonOf(obj) != nullptr; }

void ZovBallonGasTank::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* obj = Arriving(colliderData);
    ZovInflatableBallon* ballon = BallonOf(obj);
    if (!ballon) return;
    // Set before DoStick, so the tank already knows its balloon while the sticking is carried out.
    m_ballon = ballon;
    auto* place = dynamic_cast<ZovPlaceColliderPart*>(colliderData.collidedPart2.Get());
    if (auto* stickable = obj->ComponentSystem().GetComponent<IStickable>())
        stickable->DoStick(Owner(), place, obj, colliderData.collidedPart1.Get(), BaseSenderEv("BallonStick"));
    // Started after DoStick because Settle eases local coordinates, which depend on the parent the
    // balloon has by then.
    StartRoutine(Settle(platform::Ref<ZovInflatableBallon>(ballon)));
}

void ZovBallonGasTank::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovInflatableBallon* ballon = BallonOf(Arriving(colliderData));
    // Only the current balloon empties the nozzle; another one leaving must not clear it.
    if (ballon && ballon == m_ballon.Get()) m_ballon = nullptr;
}

platform::Routine ZovBallonGasTank::Settle(platform::Ref<ZovInflatableBallon> ballonRef) {
    ZovInflatableBallon* ballon = ballonRef.Get();
    ZovObject* obj = ballon ? ballon->Owner() : nullptr;
    if (!obj) co_return;
    platform::Node* n = obj->node();
    const Vector2 fromPos(n->localPosition().x, n->localPosition().y);
    const Vector2 fromScale(n->localScale().x, n->localScale().y);
    const Vector2 toPos = RestPos(obj);
    float progress = 0;
    while (progress < 1) {
        co_await platform::NextFrame{};
        // The node pointer n is kept across waits, so the balloon is checked after each one before
        // n is used again.
        if (!ballonRef) co_return;
        // The step is cut to what is left, so progress does not overshoot 1. With 0.05 s frames it
        // goes 0.25, 0.5, 0.75, 1, and a scale of 0.6 grows to 0.7, 0.8, 0.9 and 1.
        progress += std::min(1 - progress, platform::Time::deltaTime() / kSettleTime);
        const Vector2 scale = fromScale + (Vector2(1, 1) - fromScale) * progress;
        const Vector2 at = fromPos + (toPos - fromPos) * progress;
        n->SetLocalScale({scale.x, scale.y, n->localScale().z});
        n->SetLocalPosition({at.x, at.y, n->localPosition().z});
    }
}

void ZovBallonGasTank::OnTap(platform::Collider2D*) {
    SfxManager* sfx = m_sfxManager.Get();
    // The button clicks even when there is no balloon to fill.
    if (sfx) sfx->PlaySound("button_switch");
    ZovInflatableBallon* ballon = m_ballon.Get();
    ZovObject* owner = Owner();
    if (!ballon || !owner) return;
    ZovObject* obj = ballon->Owner();
    ZovDraggable* drag = obj ? obj->ComponentSystem().GetComponent<ZovDraggable>() : nullptr;
    // Remembered so that the callback restores the earlier state and does not enable a balloon
    // that could not be dragged before. Dragging stays off meanwhile, so the balloon is not pulled
    // away while it fills.
    const bool wasActive = drag && drag->IsActive();
    if (drag) drag->SetIsActive(false);
    if (sfx) sfx->PlaySound("spray", owner->node());
    platform::Ref<ZovBallonGasTank> self(this);
    platform::Ref<ZovInflatableBallon> filled(ballon);
    platform::Ref<ZovDraggable> dragRef(drag);
    owner->Tweener().PlayTween("tw_inflate", [self, filled, dragRef, wasActive] {
        if (ZovDraggable* d = dragRef.Get()) d->SetIsActive(wasActive);
        ZovBallonGasTank* tank = self.Get();
        ZovInflatableBallon* b = filled.Get();
        // Inflate comes before the tank check, so the balloon is filled even if the tank is gone.
        // A false result leaves it in m_ballon for another tap; the comparison spares a different
        // balloon that has taken its place.
        if (b && b->Inflate() && tank && tank->m_ballon == filled) tank->m_ballon = nullptr;
        if (tank && tank->Owner()) tank->Owner()->Tweener().PlayTween("tw_reset", nullptr);
    });
}

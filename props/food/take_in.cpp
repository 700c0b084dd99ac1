/*
 * Moves a dropped item into a machine in two stages. Start sticks the item to the place at once
 * and queues Motion, which a frame later sets up the curve and the shrinking tween. The curve
 * belongs to this object and advances only through Update, while the shrinking is played by the
 * item's own tweener. Objects are held as Refs across the frame gap and in the callbacks, because
 * they may be gone by the time these run.
 */
#include "props/food/take_in.h"

#include <algorithm>
#include <vector>

#include "framework/audio/sfx_manager.h"
#include "platform/core/node.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/stick/i_stickable.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"

using platform::Vector2;

ZovObject* TakeIn::Item(const ColliderTriggerData& data) {
    // Part 1 of the collision data is the moving side and part 2 the place; a missing link on the
    // way to the owner gives null.
    ZovMoveColliderPart* movePart = data.collidedPart1.Get();
    ZovMoveCollider* mover = movePart ? movePart->MoveCollider() : nullptr;
    return mover ? mover->Owner() : nullptr;
}

void TakeIn::Start(ZovComponentActive& machine, ZovObject* item, const ColliderTriggerData& data, SfxManager* sfx,
                   bool garbageAtCurve, std::function<void(ZovObject*)> onDone) {
    auto* stickable = item ? item->ComponentSystem().GetComponent<IStickable>() : nullptr;
    // An item that cannot stick is ignored entirely: no sound, no motion and no onDone.
    if (!stickable) return;
    ZovObject* owner = machine.Owner();
    if (sfx) sfx->PlaySound(kSwallowSfx, owner ? owner->node() : nullptr);
    auto* place = dynamic_cast<ZovPlaceColliderPart*>(data.collidedPart2.Get());
    // The stick comes before the motion, which reads the item's local position a frame later and
    // steers it to the local origin.
    stickable->DoStick(owner, place, item, data.collidedPart1.Get(), BaseSenderEv(kStickEvent));
    // Left before it is in, it goes with the scene's other items on their way out, before the save.
    ZovGameController* game = machine.GameController();
    if (auto* destruction =
            game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr)
        destruction->AddTrashProgressing(item);
    machine.StartRoutine(Motion(item, &machine, sfx, garbageAtCurve, std::move(onDone)));
}

platform::Routine TakeIn::Motion(platform::Ref<ZovObject> itemRef, platform::Ref<ZovComponentActive> machineRef,
                                 platform::Ref<SfxManager> sfxRef, bool garbageAtCurve,
                                 std::function<void(ZovObject*)> onDone) {
    co_await platform::NextFrame{};
    ZovObject* item = itemRef.Get();
    if (!item) co_return;
    platform::Node* n = item->node();
    const platform::Vector3 p = n->localPosition();
    // The control point lies halfway to the origin in x and 2 units above the higher of the item
    // and the origin. An item at (3, 1) gets (1.5, 3); one at (3, -1) gets (1.5, 2), so it still
    // hops upwards.
    const Vector2 control(p.x * 0.5f, std::max(p.y, 0.0f) + 2.0f);
    // Assigning here discards a curve still running together with its callbacks, so the earlier
    // item's onDone does not run.
    m_bazierMovement = std::make_unique<BazierMovement>(Vector2(p.x, p.y), Vector2(0, 0), std::vector<Vector2>{control});
    m_bazierMovement->OnLerp = [itemRef](Vector2 at) {
        // Only x and y follow the curve; z is kept as it is, and an item trashed on the way is no
        // longer moved.
        if (ZovObject* o = itemRef.Get(); o && !o->Trashed) o->node()->SetLocalPosition({at.x, at.y, o->node()->localPosition().z});
    };
    m_bazierMovement->OnDone = [this, itemRef, done = std::move(onDone)] {
        // The callback may start another take-in: keep it alive past the reset.
        const auto keep = done;
        m_bazierMovement.reset();
        if (keep) keep(itemRef.Get());
    };
    if (SfxManager* sfx = sfxRef.Get(); sfx && garbageAtCurve) {
        const ZovComponentActive* machine = machineRef.Get();
        const ZovObject* owner = machine ? machine->Owner() : nullptr;
        sfx->PlaySound(kSwallowSfx, owner ? owner->node() : nullptr);
    }
    // The delay of 0.2 s and the duration of 0.3 s add up to 0.5 s, so the shrinking outlasts the
    // 0.4 s curve slightly.
    auto shrink = std::make_shared<CTweenScale>(kShrinkTween, n, Vector2(0, 0), kShrinkTime, kShrinkDelay,
                                                Easing::Linear, TargetType::Transform);
    item->Tweener().Add(shrink);
    // Held weakly, so that the end callback does not itself keep the tween alive.
    std::weak_ptr<CTweenScale> played = shrink;
    item->Tweener().PlayExistingTween(kShrinkTween, [itemRef, played] {
        ZovObject* o = itemRef.Get();
        if (const auto t = played.lock(); o && t) o->Tweener().Remove(t.get());
    });
}

void TakeIn::Update(float dt) {
    if (m_bazierMovement) m_bazierMovement->UpdateBazierMovement(dt);
}

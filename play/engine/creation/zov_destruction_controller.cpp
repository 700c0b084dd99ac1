/*
 * Moves play objects into the trash pool and makes the other controllers forget them.
 * RetainComponent records destroyable objects and trash triggers; StickAndDestroy looks an object
 * up in that record, marks it as progressing, sticks it, runs its animation and reaches ToTrash
 * when the animation reports back. ToTrashParentOnly and TrashAllProgressing end in ToTrash too,
 * where the Trashed flag keeps an object from being processed twice. Calls out of this class may
 * destroy objects, so references are kept as Ref and looked up again.
 */
#include "play/engine/creation/zov_destruction_controller.h"

#include <algorithm>

#include "platform/core/cached_cast.h"
#include "platform/core/log.h"
#include "play/engine/components/zov_component_base.h"
#include "play/engine/controllers/i_trash_trigger.h"
#include "play/engine/creation/i_destroyable.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/i_force_stoppable.h"
#include "play/physics/i_jumpable.h"
#include "play/physics/i_surface_holder.h"
#include "play/physics/i_water_surface_remover.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/physics/stick/i_stickable.h"

using platform::Node;
using Kind = ComponentControllerKind;

QLLBY_REGISTER_CONTROLLER(Destruction, ZovDestructionController);

namespace {

// The first component of the object's own bag (its nodes up to the next play object) of kind T.
template <class T>
T* First(ZovObject* object) {
    for (auto& c : object->ComponentSystem().Components())
        if (T* t = platform::CachedCast<T>(c.Get())) return t;
    return nullptr;
}

void Jump(ZovObject* object) {
    if (IJumpable* jumper = First<IJumpable>(object)) jumper->Jump();
}
}  // namespace

ZovDestructionController::ZovDestructionController(ZovGameController* gameController)
    : m_gameController(gameController) {
    // The pool is looked up once, here; if its node or its ZovObject is missing, ToTrash refuses
    // objects with a warning.
    Node* pool = gameController ? gameController->m_trashedPool.Get() : nullptr;
    m_trashedPool = pool ? pool->GetComponent<ZovObject>() : nullptr;
}

void ZovDestructionController::RetainComponent(IComponent* component) {
    if (auto* destroyable = platform::CachedCast<IDestroyable>(component)) {
        auto* base = platform::CachedCast<ZovComponentBase>(component);
        if (ZovObject* owner = base ? base->Owner() : nullptr) {
            IStickable* stickable = nullptr;
            // A failed cast leaves stickable null, so an object without one is still recorded and
            // can be animated and trashed.
            for (auto& c : owner->ComponentSystem().Components())
                if ((stickable = platform::CachedCast<IStickable>(c.Get()))) break;
            // One entry per object: a second destroyable on the same object keeps the first.
            m_stickableMapping.try_emplace(owner->GetInstanceID(), DestroyStick{destroyable, stickable});
        }
    }
    // Tested separately from the destroyable, since one component may be both.
    if (auto* trigger = platform::CachedCast<ITrashTrigger>(component)) m_trashTrigger.emplace_back(trigger);
}

bool ZovDestructionController::IsTrashProgressing(const ZovObject* object) const {
    // A Ref whose object is gone yields null, so without the check on object a null argument would
    // match such an entry.
    return std::any_of(m_trashingObject.begin(), m_trashingObject.end(),
                       [&](const platform::Ref<ZovObject>& o) { return object && o.Get() == object; });
}

bool ZovDestructionController::HasDestroyStick(const ZovObject* object) const {
    return object && m_stickableMapping.count(object->GetInstanceID()) != 0;
}

size_t ZovDestructionController::TrashTriggerCount() const {
    // Destroyed triggers stay in the list until the next completed ToTrash removes them, so only
    // live ones are counted.
    return static_cast<size_t>(std::count_if(m_trashTrigger.begin(), m_trashTrigger.end(),
                                             [](const platform::Ref<ITrashTrigger>& t) { return t.Get() != nullptr; }));
}

void ZovDestructionController::AddTrashProgressing(ZovObject* object) {
    if (object && !IsTrashProgressing(object)) m_trashingObject.emplace_back(object);
}

void ZovDestructionController::RemoveTrashProgressing(ZovObject* object) {
    // Removing the first match is enough, because AddTrashProgressing lets no object in twice.
    auto it = std::find_if(m_trashingObject.begin(), m_trashingObject.end(),
                           [&](const platform::Ref<ZovObject>& o) { return o.Get() == object; });
    if (it != m_trashingObject.end()) m_trashingObject.erase(it);
}

void ZovDestructionController::ToTrash(ZovObject* object, std::function<void()> onDestroyDone) {
    if (!object) return;
    if (!m_trashedPool) {
        platform::Log::Warning("ZovDestructionController: the scene has no trash pool; ", object->ObjectId,
                               " is not thrown away");
        return;
    }
    if (object->Trashed) {
        if (onDestroyDone) onDestroyDone();
        return;
    }
    const platform::Ref<ZovObject> keep(object);
    // Set before any other controller is called, so a nested ToTrash for the same object stops at
    // the check above.
    object->Trashed = true;
    ZovGameController* game = m_gameController.Get();
    auto* collision = game ? platform::CachedCast<ZovCollisionController>(game->GetController(Kind::Collision)) : nullptr;
    if (collision) {
        // The collision, gravity, layer and water controllers drop the object before its parent
        // changes, so none keeps it as dragged or resting on something once it is in the pool.
        collision->RemoveLastStickedData(object, DragColliderExitType::TrahsedExit);
        if (collision->DraggedObj() == object) collision->SetDraggedObj(nullptr);
    }
    if (auto* gravity = game ? platform::CachedCast<ISurfaceHolder>(game->GetController(Kind::Gravity)) : nullptr)
        gravity->RemoveLastSurfaceData(object);
    auto* layer = game ? platform::CachedCast<ZovLayerController>(game->GetController(Kind::Layer)) : nullptr;
    if (layer) layer->ForceReleaseDraggedObj(object);
    // The calls above may have destroyed the object, and the raw pointer must not be used after
    // that.
    if (!keep) return;
    if (IForceStoppable* fall = First<IForceStoppable>(object)) fall->ForceStop();
    if (auto* water = game ? platform::CachedCast<IWaterSurfaceRemover>(game->GetController(Kind::WaterArea)) : nullptr)
        water->RemoveFromWaterSurface(object);
    // Fetched again because the pool may have gone during those calls. The layer controller does
    // the move when there is one; otherwise the node is simply given its new parent.
    ZovObject* pool = m_trashedPool.Get();
    if (layer && pool)
        layer->ChangeParent(object, pool, pool->node(), -1, "last", false);
    else if (pool)
        object->node()->SetParent(pool->node(), false);
    else
        return;  // the pool went with its scene
    // Puts the object at the pool's own origin, whatever local position it had before.
    object->node()->SetLocalPosition(platform::Vector3{0, 0, 0});

    // A trigger may trash more from inside its call: walk a snapshot.
    const auto triggers = m_trashTrigger;
    for (auto& t : triggers)
        if (ITrashTrigger* trigger = t.Get()) trigger->OnItemTrashed(object);
    // Done after the round of calls, so a trigger on the trashed object still hears of its own
    // trashing but of no later one.
    std::erase_if(m_trashTrigger, [&](const platform::Ref<ITrashTrigger>& t) {
        ITrashTrigger* trigger = t.Get();
        return !trigger || trigger->Owner() == object;
    });
    m_stickableMapping.erase(object->GetInstanceID());
    if (onDestroyDone) onDestroyDone();
}

void ZovDestructionController::ToTrashParentOnly(ZovObject* object) {
    if (!object) return;
    // Copied first, since SelfRelease can change the list of children being walked.
    std::vector<platform::Ref<ZovObject>> freed;
    for (ZovObject* child : object->Parenting().Childs()) freed.emplace_back(child);
    for (auto& c : freed)
        if (ZovObject* child = c.Get()) child->Parenting().SelfRelease(DragColliderExitType::TrahsedExit);
    // The children are released by now, so they do not follow their parent into the pool; they
    // jump only once it is gone.
    ToTrash(object);
    for (auto& c : freed)
        if (ZovObject* child = c.Get()) Jump(child);
}

void ZovDestructionController::StickAndDestroy(ZovMoveColliderPart* collidedPart1, ZovPlaceColliderPart* collidedPart2,
                                               std::function<void()> onDestroyDone) {
    ZovMoveCollider* mover = collidedPart1 ? collidedPart1->MoveCollider() : nullptr;
    ZovObject* object = mover ? mover->Owner() : nullptr;
    auto it = object ? m_stickableMapping.find(object->GetInstanceID()) : m_stickableMapping.end();
    if (it == m_stickableMapping.end()) return;
    // A copy, because the calls below can lead to ToTrash, which erases the map entry.
    const DestroyStick stick = it->second;
    // Marked before the animation starts, so TrashAllProgressing can finish the object if the
    // scene is left midway.
    AddTrashProgressing(object);
    object->Tweener().StopScaleTweens();
    if (IStickable* stickable = stick.m_stickable.Get()) {
        ZovUnmoveCollider* place = collidedPart2 ? collidedPart2->UnmoveCollider() : nullptr;
        stickable->DoStick(place ? place->Owner() : nullptr, collidedPart2, object, collidedPart1,
                           BaseSenderEv("ev_destroy"));
    } else {
        platform::Log::Warning("ZovDestructionController: ", object->ObjectId,
                               " has no stickable; destroyed where it is");
    }
    IDestroyable* destroyable = stick.m_destroyable.Get();
    const platform::Ref<ZovObject> target(object);
    // The animation may outlive this scene's controllers: reach them anew through the scene.
    const platform::Ref<ZovGameController> game = m_gameController;
    auto done = [game, target, onDestroyDone = std::move(onDestroyDone)]() {
        ZovObject* obj = target.Get();
        ZovGameController* g = game.Get();
        auto* self = g ? platform::CachedCast<ZovDestructionController>(g->GetController(Kind::Destruction)) : nullptr;
        // With the object or the scene's controller gone there is nothing left to trash, and
        // onDestroyDone is not called.
        if (!obj || !self) return;
        self->RemoveTrashProgressing(obj);
        // If TrashAllProgressing was quicker, the object is already trashed and this call only
        // runs onDestroyDone.
        self->ToTrash(obj, onDestroyDone);
    };
    // Without a live animation the object goes to the trash at once.
    if (destroyable)
        destroyable->StartAnim(std::move(done));
    else
        done();
}

void ZovDestructionController::TrashAllProgressing() {
    // Walks a copy, since triggers called from ToTrash may add or remove progressing objects.
    const auto objects = m_trashingObject;
    for (auto& o : objects)
        if (ZovObject* obj = o.Get()) ToTrash(obj);
    // ToTrash does not take objects off this list, so it is emptied here.
    m_trashingObject.clear();
}

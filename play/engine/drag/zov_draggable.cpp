/*
 * Lets the player drag an object and decides what follows when it is let go. Input events only
 * record the finger's position; UpdateComponent moves the object each frame with the help of the
 * scale logic. A start tells the physics, layer and camera controllers, marks the object and its
 * descendants, and begins the lift and tilt; an end undoes the marks and leaves the resting place
 * to the decider. InitComponent must run first, as it creates both logic objects, and m_hasDragged
 * makes moves and ends without an accepted start do nothing.
 */
#include "play/engine/drag/zov_draggable.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_data.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/cached_cast.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/render/camera.h"
#include "play/engine/controllers/i_drink_referee.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/controllers/zov_main_camera_controller.h"
#include "play/engine/drag/drag_start_clearer.h"
#include "play/engine/drag/draggable_rotate_logic.h"
#include "play/engine/drag/draggable_scale_logic.h"
#include "play/engine/input/zov_draggable_listener_controller.h"
#include "play/engine/input/zov_user_input_tap_with_disabler.h"
#include "play/engine/motion/zov_object_motion.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_components_controller.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/engine/objects/zov_object_transform.h"
#include "play/engine/objects/zov_tween.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/gravity/zov_gravity_or_stick_decider.h"
#include "play/physics/i_unmove_collideable.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/physics/water/zov_outer_space_area_controller.h"
#include "play/physics/water/zov_water_area_controller.h"

using platform::Node;
using platform::Vector2;
using platform::Vector3;
using Kind = ComponentControllerKind;

QLLBY_REGISTER_COMPONENT(ZovDraggable);

namespace {

// Gives null for a missing game, a missing controller or one of another type, so each caller can
// skip that controller with a plain if.
template <class T>
T* ControllerOf(ZovGameController* game, Kind kind) {
    return game ? platform::CachedCast<T>(game->GetController(kind)) : nullptr;
}

// The object first, then every descendant object depth first.
std::vector<platform::Ref<ZovObject>> ObjectAndDescendants(ZovObject* owner) {
    // Holds Refs rather than raw pointers, because the calls made while walking the list may
    // affect the objects; each is resolved again before use. The owner must not be null.
    std::vector<platform::Ref<ZovObject>> out;
    for (ZovObject* o : owner->node()->GetComponentsInChildren<ZovObject>(true)) out.emplace_back(o);
    return out;
}

void ClearDisablersOnStartDrag(ZovObject* obj) { DragStartClearer::ClearColliderDisablers(obj); }

void ClearTapDisablersOnStartDrag(ZovObject* obj) {
    // Walks a copy, so a tap handler may change the component's list while it clears itself.
    for (auto& ref : std::vector(obj->ComponentSystem().TapInputWithDisabler))
        if (ZovUserInputTapWithDisabler* tap = ref.Get()) tap->ClearOnStartDrag();
}

}  // namespace

ZovDraggable::ZovDraggable() = default;
ZovDraggable::~ZovDraggable() = default;

void ZovDraggable::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_manualDecideBigObject, m_isBigObject, m_dragRotation, m_hasBeginEv, m_beginEv, m_hasEndEv,
                 m_endEv, m_beginDragSfx, m_isUniqueDragSfx, m_endDragSfx);
}

void ZovDraggable::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    SetIsActive(!m_isInactive);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_gameController = GameController();
    ZovObject* owner = Owner();
    if (!m_manualDecideBigObject) {
        // Without measured parts the object's size is unknown; it is treated as big, keeping
        // the grab point rather than sliding by an edge it does not have.
        const PartData* data = owner ? owner->Parts().Data.get() : nullptr;
        // Big means a width times height of at least kBigObjectArea. This has to be settled before
        // the scale logic is built, since that takes the value at construction.
        m_isBigObject = !data || data->m_size.x * data->m_size.y >= kBigObjectArea;
    }
    m_draggableScaleLogic = std::make_unique<DraggableScaleLogic>(owner, m_isBigObject);
    m_draggableRotateLogic = std::make_unique<DraggableRotateLogic>(owner, m_dragRotation);
}

// IsInAction is set for the length of a drag, so a second start on the same object is refused
// until OnEndDrag clears it.
bool ZovDraggable::CanStartDrag() const {
    ZovObject* owner = Owner();
    return IsActive() && owner && !owner->IsInAction;
}

Vector2 ZovDraggable::WorldPoint(Vector2 screen) const {
    ZovGameController* game = m_gameController.Get();
    platform::Camera* camera = game ? game->MainCamera() : nullptr;
    if (!camera) return screen;
    const Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

// Uses the parent of the moment, so the result is only comparable with positions taken under that
// same parent.
Vector2 ZovDraggable::InParent(Vector2 world) const {
    ZovObject* owner = Owner();
    Node* parent = owner ? owner->node()->parent() : nullptr;
    if (!parent) return world;
    const Vector3 p = parent->InverseTransformPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

// The owner is left out: it is the one being dragged, while the others merely move along with it.
void ZovDraggable::SetDescendantsDragged(bool dragged) {
    ZovObject* owner = Owner();
    for (auto& ref : ObjectAndDescendants(owner))
        if (ZovObject* o = ref.Get(); o && o != owner) o->Parenting().IsParentDragged = dragged;
}

void ZovDraggable::OnStartSDrag(const SwipeEventData& ev) {
    if (!CanStartDrag()) return;
    ZovObject* owner = Owner();
    // Converted to world space before the event and the controllers run, so a camera change they
    // cause does not alter the grab point. The step into the parent's space has to wait until the
    // layer controller has been told.
    const Vector2 w = WorldPoint(ev.Pos);
    if (m_hasBeginEv) BroadcastEvent(m_beginEv);
    // A move tween still running would compete with the position that UpdateComponent sets each
    // frame.
    owner->Tweener().StopMoveTweens();
    ZovGameController* game = m_gameController.Get();
    if (auto* layers = ControllerOf<ZovLayerController>(game, Kind::Layer)) layers->OnObjectStartDrag(owner);
    if (auto* collision = ControllerOf<ZovCollisionController>(game, Kind::Collision)) collision->OnObjectStartDrag(owner);
    if (auto* camera = ControllerOf<ZovMainCameraController>(game, Kind::MainCamera)) camera->OnObjectStartDrag(owner);
    if (auto* gravity = ControllerOf<ZovGravityController>(game, Kind::Gravity)) gravity->OnObjectStartDrag(owner);
    if (auto* water = ControllerOf<ZovWaterAreaController>(game, Kind::WaterArea)) water->OnObjectStartDrag(owner);
    if (auto* space = ControllerOf<ZovOuterSpaceAreaController>(game, Kind::OuterSpace)) space->OnObjectStartDrag(owner);
    owner->IsInAction = true;
    SetDescendantsDragged(true);
    // One list serves both passes: the collider disablers of the whole family are cleared before
    // the first tap disabler is.
    const auto objects = ObjectAndDescendants(owner);
    for (auto& ref : objects)
        if (ZovObject* o = ref.Get()) ClearDisablersOnStartDrag(o);
    for (auto& ref : objects)
        if (ZovObject* o = ref.Get()) ClearTapDisablersOnStartDrag(o);
    m_hasDragged = true;
    m_dragPos = InParent(w);
    // Taken in the same space as the drag position, after the move into the drag layer, so that
    // a scaled or turned drag layer keeps the grab point under the finger.
    m_dragDif = m_dragPos - owner->RootTransform().LocalPos();
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && !m_beginDragSfx.empty()) {
        SfxData data(m_beginDragSfx);
        data.m_shouldUnique = m_isUniqueDragSfx;
        sfx->PlaySound(data);
    }
    // Has to precede the tilt, because the scale logic stops the owner's rotation tweens when it
    // starts its own.
    m_draggableScaleLogic->StartDrag(m_dragPos);
    m_draggableRotateLogic->RotateTween(true);
    owner->Motion().OnStartDrag(m_dragPos);
    // Listeners come last, when the drag state, lift and tilt are already in place.
    if (ZovDraggableListenerController* listeners = game ? game->GetDraggableListenerController() : nullptr)
        listeners->OnObjectStartDrag(owner);
}

// Does not move the object; the new position takes effect in the next UpdateComponent.
void ZovDraggable::OnDrag(const SwipeEventData& ev) {
    if (!m_hasDragged) return;
    m_dragPos = InParent(WorldPoint(ev.Pos));
    ZovGameController* game = m_gameController.Get();
    if (auto* camera = ControllerOf<ZovMainCameraController>(game, Kind::MainCamera)) camera->OnObjectDrag(Owner());
    if (ZovObject* owner = Owner()) owner->Motion().OnDrag(m_dragPos);
}

// Moves the object every frame, not per input event, because the lift of a small object has to go
// on while the finger rests.
void ZovDraggable::UpdateComponent(float dt) {
    ZovObject* owner = Owner();
    if (!m_hasDragged || !owner) return;
    const Vector2 p = m_draggableScaleLogic->GetPos(m_dragPos, m_dragDif, dt);
    owner->RootTransform().SetLocalPos(p.x, p.y);
}

void ZovDraggable::OnEndDrag(const SwipeEventData&) {
    if (!m_hasDragged) return;
    ZovObject* owner = Owner();
    if (!owner) return;
    // The marks are taken back before anyone is told, so the controllers, the decider and the
    // listeners meet an object that is no longer in action and could be dragged again.
    owner->IsInAction = false;
    SetDescendantsDragged(false);
    m_dragDif = {0, 0};
    m_hasDragged = false;
    owner->Motion().OnEndDrag();
    ZovGameController* game = m_gameController.Get();
    if (auto* layers = ControllerOf<ZovLayerController>(game, Kind::Layer)) layers->OnObjectEndDrag(owner);
    if (IDrinkReferee* drinks = game ? game->GetDrinkController() : nullptr) drinks->OnObjectEndDrag(owner);
    if (auto* camera = ControllerOf<ZovMainCameraController>(game, Kind::MainCamera)) camera->OnObjectEndDrag(owner);
    // The action may outlive this call once the decider has it, so it holds a Ref and does nothing
    // if the component is gone.
    platform::Ref<ZovDraggable> self(this);
    auto onNoDestination = [self] {
        ZovDraggable* d = self.Get();
        if (!d) return;
        // Shrink first, then tilt back: in the other order the scale logic would stop the
        // returning rotation.
        d->m_draggableScaleLogic->EndDrag();
        d->m_draggableRotateLogic->RotateTween(false);
    };
    // The decider receives the settling action along with the object. Without a decider it runs at
    // once, so the object does not stay grown and tilted.
    if (auto* decider = game ? dynamic_cast<ZovGravityOrStickDecider*>(game->GravOrStickDecider()) : nullptr)
        decider->Decide(owner, onNoDestination);
    else
        onNoDestination();
    if (ZovDraggableListenerController* listeners = game ? game->GetDraggableListenerController() : nullptr)
        listeners->OnObjectStopDrag(owner);
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && !m_endDragSfx.empty()) sfx->PlaySound(m_endDragSfx);
    if (m_hasEndEv) BroadcastEvent(m_endEv);
}

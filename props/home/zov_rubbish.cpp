/*
 * Makes a piece of rubbish hop along a curve to a given point and marks it as being thrown away.
 * OnTrashedRubbish locks the object and builds the movement, UpdateComponent advances it and later
 * drops it, and the movement's own callbacks move the node and play the landing sound. The mark
 * outlasts the flight and goes into the save, where LoadState uses it to send the object to the
 * trash.
 */
#include "props/home/zov_rubbish.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/i_collision_controller.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "tween/easing/bazier_movement.h"

QLLBY_REGISTER_COMPONENT(ZovRubbish);

void ZovRubbishSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_isTrashing); }

// Defined here because the header only forward-declares BazierMovement, and destroying the
// unique_ptr needs the complete type.
ZovRubbish::ZovRubbish() = default;
ZovRubbish::~ZovRubbish() = default;

void ZovRubbish::Describe(platform::Fields& f) { ZovComponentActive::Describe(f); }

void ZovRubbish::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (ZovObject* owner = Owner()) m_draggable = owner->ComponentSystem().GetComponent<ZovDraggable>();
}

void ZovRubbish::AfterInitComponent() {
    ZovObject* owner = Owner();
    auto* collider = owner ? owner->ComponentSystem().GetComponent<ZovMoveCollider>() : nullptr;
    // Stays null for an object without a move collider, and MoveColliderPart then returns null as
    // well.
    m_moveColliderPart = collider ? collider->m_moveCollideableData.m_moveColliderPart.Get() : nullptr;
}

void ZovRubbish::DisableDrag() {
    if (ZovDraggable* draggable = m_draggable.Get()) draggable->SetIsActive(false);
}

// Answers by asking the collision controller which object is being dragged; without a game or that
// controller the answer is false.
bool ZovRubbish::IsDragging() const {
    ZovGameController* game = GameController();
    auto* collision =
        game ? dynamic_cast<ICollisionController*>(game->GetController(ComponentControllerKind::Collision)) : nullptr;
    return collision && Owner() && collision->DraggedObj() == Owner();
}

bool ZovRubbish::IsTrashed() const { return Owner() && Owner()->Trashed; }

ZovObject* ZovRubbish::ParentObject() const { return Owner() ? Owner()->Parenting().Parent() : nullptr; }

void ZovRubbish::OnTrashedRubbish(platform::Vector2 targetPos) {
    ZovObject* owner = Owner();
    if (!owner) return;
    m_isTrashing = true;
    // Together with DisableDrag this keeps the object reserved for the flight. OnDone clears the
    // action flag, but dragging stays off.
    owner->IsInAction = true;
    DisableDrag();
    platform::Node* root = owner->node();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("garbage_jump", root);
    const platform::Vector3 p = root->localPosition();
    const platform::Vector2 start{p.x, p.y};
    // The control point lies midway in x and kFlightHeight above the higher end. From (0, 0) to
    // (4, 2) it is (2, 7), which bends the path upwards.
    const platform::Vector2 control{(start.x + targetPos.x) / 2, std::max(start.y, targetPos.y) + kFlightHeight};
    m_bazierMovement = std::make_unique<BazierMovement>(start, targetPos, std::vector<platform::Vector2>{control});
    m_bazierMovement->m_curveLength = kFlightTime;
    const platform::Ref<platform::Node> moved(root);
    m_bazierMovement->OnLerp = [moved](platform::Vector2 at) {
        if (platform::Node* n = moved.Get()) n->SetLocalPosition({at.x, at.y, n->localPosition().z});
    };
    // The movement belongs to this object and is destroyed with it, so the lambda can hold a plain
    // this. m_isTrashing is left set on purpose of the save: rubbish that has landed still counts
    // as being thrown away.
    m_bazierMovement->OnDone = [this] {
        if (ZovObject* o = Owner()) {
            if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("garbage", o->node());
            o->IsInAction = false;
        }
    };
}

void ZovRubbish::UpdateComponent(float dt) {
    if (!m_bazierMovement) return;
    // The movement is dropped after the update that reports it done.
    const bool ended = !m_bazierMovement->path().has_value();
    if (ended) {
        m_bazierMovement.reset();
        return;
    }
    m_bazierMovement->UpdateBazierMovement(dt);
}

ZovRubbishSaveModel ZovRubbish::SaveState(ObjectData*, bool) { return {m_isTrashing ? 1 : 0}; }

void ZovRubbish::LoadState(const ZovRubbishSaveModel& model) {
    if (model.m_isTrashing == 0) return;
    // The mark is cleared before the object is handed to the destruction controller, as no flight
    // is resumed after a load.
    m_isTrashing = false;
    ZovGameController* game = GameController();
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    if (destruction && Owner()) destruction->ToTrash(Owner());
}

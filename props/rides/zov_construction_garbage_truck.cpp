/*
 * Takes the truck through one trip: in through the barrier, then out again while it picks up
 * rubbish. DriveIn, Play and DriveOffSite chain the steps by callback, so each stage starts when
 * the one before it ends. DriveOut fills m_allRubishOnScene and switches scanning on; from then on
 * UpdateComponent sweeps on each update, and a piece that is taken moves from that list to
 * m_rubbishOnTruck. Finish throws the load away and reports to the booth once the reset tween has
 * ended.
 */
#include "props/rides/zov_construction_garbage_truck.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/controllers/i_character_pool.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/physics/colliders/i_collision_controller.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/drag_collider_exit_type.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "play/physics/stick/zov_stickable_core.h"

QLLBY_REGISTER_COMPONENT(ZovConstructionGarbageTruck);

void ZovConstructionGarbageTruck::Describe(platform::Fields& f) {
    ZovConstructionVehicle::Describe(f);
    QLLBY_FIELDS(f, m_gameplayGroup, m_rubbishPlaceColliderPart, m_truckSfx);
}

// Rubbish that is inactive, or is not a ZovComponentActive at all, is left out. A null node gives
// an empty list, so callers can pass on an unset reference unchecked.
std::vector<platform::Ref<IRubbish>> ZovConstructionGarbageTruck::ActiveRubbishBelow(platform::Node* node) const {
    std::vector<platform::Ref<IRubbish>> out;
    if (!node) return out;
    for (IRubbish* rubbish : node->GetComponentsInChildren<IRubbish>())
        if (auto* component = dynamic_cast<ZovComponentActive*>(rubbish); component && component->IsActive())
            out.emplace_back(rubbish);
    return out;
}

void ZovConstructionGarbageTruck::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovConstructionVehicle::InitComponent(sceneStarter, sceneController);
    ZovPlaceColliderPart* bed = m_rubbishPlaceColliderPart.Get();
    // Rubbish already lying below the bed at initialisation counts as cargo and is thrown away at
    // the end of the first trip.
    m_rubbishOnTruck = ActiveRubbishBelow(bed ? bed->node() : nullptr);
}

void ZovConstructionGarbageTruck::OnStartGame() {
    ZovConstructionVehicle::OnStartGame();
    for (const auto& rubbish : m_rubbishOnTruck)
        if (IRubbish* r = rubbish.Get()) r->DisableDrag();
}

void ZovConstructionGarbageTruck::OnStartTask() {
    DriveIn(m_truckSfx, true, [this] {
        CloseBarrier();
        Play({"tw_rightend"}, [this] { DriveOut(); });
    });
}

void ZovConstructionGarbageTruck::DriveOut() {
    // The list is taken once per trip: rubbish that appears below the group after this point is
    // not swept until the next run.
    m_allRubishOnScene = ActiveRubbishBelow(m_gameplayGroup.Get());
    m_startScan = true;
    SetFacingLeft(true);
    Play({"tw_out"}, [this] { DriveOffSite([this] { Finish(); }); });
}

// Scanning runs on until tw_reset completes, and the callback ends it before emptying the bed, so
// no piece joins a list that is about to be cleared. Busy is lifted before the report, so the
// booth finds the truck free if it checks.
void ZovConstructionGarbageTruck::Finish() {
    StopDriving();
    Play({"tw_reset"}, [this] {
        m_startScan = false;
        SetFacingLeft(false);
        ZovGameController* game = GameController();
        auto* destruction = game ? dynamic_cast<ZovDestructionController*>(
                                       game->GetController(ComponentControllerKind::Destruction))
                                 : nullptr;
        for (const auto& rubbish : m_rubbishOnTruck)
            if (IRubbish* r = rubbish.Get(); r && destruction && r->RubbishObject())
                destruction->ToTrash(r->RubbishObject());
        m_rubbishOnTruck.clear();
        SetIsBusy(false);
        ReportToBooth();
    });
}

void ZovConstructionGarbageTruck::UpdateComponent(float dt) {
    ZovConstructionVehicle::UpdateComponent(dt);
    if (m_startScan && !m_allRubishOnScene.empty()) Sweep();
}

// A skipped piece stays in m_allRubishOnScene and is tested again on the next update, so one that
// is being dragged or is still falling now can be taken later in the same trip.
bool ZovConstructionGarbageTruck::Skipped(IRubbish* rubbish) const {
    ZovObject* object = rubbish ? rubbish->RubbishObject() : nullptr;
    if (!object || rubbish->IsTrashed() || rubbish->IsDragging()) return true;
    ZovGameController* game = GameController();
    auto* collision =
        game ? dynamic_cast<ICollisionController*>(game->GetController(ComponentControllerKind::Collision)) : nullptr;
    ZovObject* parent = rubbish->ParentObject();
    // When the piece belongs to another object and that object is being dragged, the piece is left
    // with it.
    if (parent && collision && collision->DraggedObj() == parent) return true;
    if (object->IsInCharPanel || object->node()->GetComponentInParent<ICharacterPool>()) return true;
    auto* gravity = object->ComponentSystem().GetComponent<ZovGravityable>();
    // A piece without a gravity component counts as being at rest.
    return gravity && gravity->IsMoving();
}

void ZovConstructionGarbageTruck::Sweep() {
    ZovPlaceColliderPart* bed = m_rubbishPlaceColliderPart.Get();
    if (!bed) return;
    const platform::Vector3 bedPos = bed->node()->position();
    std::vector<IRubbish*> taken;
    // The loop walks a copy, so the member list may change while pieces are being stuck to the
    // bed.
    for (const auto& ref : std::vector(m_allRubishOnScene)) {
        IRubbish* rubbish = ref.Get();
        if (Skipped(rubbish)) continue;
        const platform::Vector3 at = rubbish->RubbishObject()->node()->position();
        const float dx = at.x - bedPos.x, dy = at.y - bedPos.y;
        // Squared distances avoid a root, and the limit itself is still in reach: 6 across and 8
        // up gives 36 + 64 = 100, which is not above 10 * 10, so the piece is taken.
        if (dx * dx + dy * dy > kSweepDistance * kSweepDistance) continue;
        // Rubbish that cannot be stuck stays where it lies rather than flying off loose.
        if (!rubbish->RubbishObject()->ComponentSystem().GetComponent<ZovStickableCore>()) continue;
        TakeOnBoard(rubbish);
        taken.push_back(rubbish);
    }
    // A taken piece must leave the list at once, or the next update would find it near the bed and
    // stick it again. References that no longer resolve go with it.
    std::erase_if(m_allRubishOnScene, [&](const platform::Ref<IRubbish>& r) {
        return !r.Get() || std::find(taken.begin(), taken.end(), r.Get()) != taken.end();
    });
}

// Relies on Sweep having checked that the bed, the object and its ZovStickableCore exist. What the
// object was last stuck to or resting on is forgotten before the new stick is made.
void ZovConstructionGarbageTruck::TakeOnBoard(IRubbish* rubbish) {
    ZovObject* object = rubbish->RubbishObject();
    ZovPlaceColliderPart* bed = m_rubbishPlaceColliderPart.Get();
    ZovGameController* game = GameController();
    if (auto* collision = game ? dynamic_cast<ZovCollisionController*>(
                                     game->GetController(ComponentControllerKind::Collision))
                               : nullptr)
        collision->RemoveLastStickedData(object, DragColliderExitType::TrahsedExit);
    if (auto* gravity = game ? dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity))
                             : nullptr)
        gravity->RemoveLastSurfaceData(object);
    auto* stickable = object->ComponentSystem().GetComponent<ZovStickableCore>();
    stickable->DoStick(Owner(), bed, object, rubbish->MoveColliderPart(), BaseSenderEv(kStuckEvent));
    const platform::BoxCollider2D* box = bed->BoxCollider();
    const float w = box ? box->size().x : 0;
    // Spreads the load over the bed: a collider 4 wide gives an x from -2 to 2. Without a collider
    // or a width, the piece goes to the middle.
    const float x = w > 0 ? platform::Random::Range(-w / 2, w / 2) : 0;
    const float y = object->Bottom() ? std::abs(object->Bottom()->NormalizedBottomPos.y) : 0;
    rubbish->OnTrashedRubbish({x, y});
    m_rubbishOnTruck.emplace_back(rubbish);
}

/*
 * Replaces a food with slices when a cutting tool is dragged over its chopping place.
 * OnItemDragged filters the event down to the right place and a knife-like tool, then passes the
 * utensil type to SpawnCut. SpawnCut picks the matching option, trashes the food and queues the
 * slices. Each slice that gets made is noted in the food's PuffInto list.
 */
#include "props/food/zov_chopable.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/food/zov_cooking_utensil.h"

QLLBY_REGISTER_COMPONENT(ZovChopable);

void ZovChopable::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_chopOptions);
}

void ZovChopable::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
}

void ZovChopable::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    platform::Log::Info("chopable on dragged");
    ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    ZovMoveColliderPart* moving = colliderData.collidedPart1.Get();
    ZovMoveCollider* mover = moving ? moving->MoveCollider() : nullptr;
    // Only the place with the fixed node name counts, so that node must keep its name for chopping
    // to work.
    if (!place || place->node()->name() != kChopPlaceName || !mover || !colliderData.checker) return;
    // The collision checker decides whether the mover's type counts as a knife; the utensil
    // component then tells which kind of cut it makes.
    if (!colliderData.checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, ObjectType::Knife)) return;
    ZovObject* dragged = mover->Owner();
    auto* utensil = dragged ? dragged->ComponentSystem().GetComponent<ZovCookingUtensil>() : nullptr;
    if (utensil) SpawnCut(utensil->m_utensilType);
}

void ZovChopable::SpawnCut(CookingUtensil type) {
    ZovGameController* game = m_gameController.Get();
    ZovObject* food = Owner();
    if (!game || !food) return;
    auto option = std::find_if(m_chopOptions.begin(), m_chopOptions.end(),
                               [type](const ChopOption& o) { return o.m_utensilType == type; });
    // The first option for the utensil wins. With none, the food is left untouched, since nothing
    // has been trashed yet.
    if (option == m_chopOptions.end()) return;
    platform::Node* parent = food->node()->parent();
    ZovUnmoveColliderPart* place = parent ? parent->GetComponent<ZovUnmoveColliderPart>() : nullptr;
    const platform::Vector3 at = food->node()->localPosition();
    // Parent, position and option are all taken before the food is trashed, so the slices do not
    // depend on what trashing does to the food or its options.
    const ChopOption cut = *option;
    if (auto* trash = dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)))
        trash->ToTrashParentOnly(food);
    auto* creator = dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get());
    if (!creator) return;
    // The tag is the last part of the path: "Food/TomatoSlice" gives "TomatoSlice". Without a
    // slash, npos + 1 wraps to 0 and the whole path is used.
    const std::string tag = cut.m_chopInto.substr(cut.m_chopInto.find_last_of('/') + 1);
    for (int i = 0; i < cut.m_chopQty; ++i) {
        // Slices vary only in x: for a food at x = 3 they land between 2 and 4, at the food's own
        // height.
        const float x = platform::Random::Range(at.x - kScatter, at.x + kScatter);
        // A slice that gives nothing (its creation already said why) is skipped.
        creator->CreatePendingZovObject(cut.m_chopInto, place, {x, at.y}, tag, true, true,
                                        [food = platform::Ref<ZovObject>(food)](ZovObject* slice) {
                                            if (ZovObject* f = food.Get(); f && slice)
                                                f->PuffInto.push_back(slice->ObjectId);
                                        });
    }
}

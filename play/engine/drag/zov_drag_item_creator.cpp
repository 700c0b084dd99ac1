/*
 * Makes a copy of a stored template when its owner is dragged, then passes the running drag to
 * that copy. OnStartSDrag only arms the component; the first OnDrag after it releases the owner,
 * creates the copy under the finger and hands it to the input controller. The flag m_hasDragged
 * ties the calls together, so one gesture asks for at most one copy.
 */
#include "play/engine/drag/zov_drag_item_creator.h"

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/camera.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/input/zov_user_input_controller.h"
#include "play/engine/objects/zov_object.h"

using platform::Vector2;
using platform::Vector3;

QLLBY_REGISTER_COMPONENT(ZovDragItemCreator);

void ZovDragItemCreator::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_template, m_namePrefix);
}

void ZovDragItemCreator::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_gameController = GameController();
}

// An owner already in an action, such as being dragged itself, gives out no copies.
bool ZovDragItemCreator::CanStartDrag() const {
    const ZovObject* owner = Owner();
    return IsActive() && owner && !owner->IsInAction;
}

void ZovDragItemCreator::OnStartSDrag(const SwipeEventData&) {
    if (!CanStartDrag()) return;
    m_hasDragged = true;
    platform::Log::Info("stat drag ", Owner()->node()->name());
}

void ZovDragItemCreator::OnDrag(const SwipeEventData& ev) {
    if (!m_hasDragged) return;
    ZovGameController* game = m_gameController.Get();
    ZovUserInputController* input = game ? game->GetUserInputController() : nullptr;
    // The owner is released before the copy takes over the same finger.
    if (input) input->ForceRelease(Owner());
    // Disarmed before the attempt, so later moves of this gesture do not try again, even if no
    // copy could be made.
    m_hasDragged = false;
    if (!game) return;
    Vector2 p = ev.Pos;
    if (platform::Camera* camera = game->MainCamera()) {
        Vector3 world = camera->ScreenToWorldPoint(Vector3{ev.Pos.x, ev.Pos.y, 0});
        // The copy is made without a place and so lands in the drag layer; its position has to be
        // given in that layer's space. Without a camera the screen position is used unchanged.
        if (platform::Node* layer = game->DragLayer()) world = layer->InverseTransformPoint(world);
        p = Vector2{world.x, world.y};
    }
    platform::Log::Info(m_namePrefix);
    auto* creator = dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get());
    ZovObject* copy = creator && m_template ? creator->CloneZovObject(m_template, nullptr, p, m_namePrefix, false, false)
                                            : nullptr;
    if (!copy) {
        platform::Log::Warning("ZovDragItemCreator: no copy of ", m_namePrefix, " could be made");
        return;
    }
    platform::Collider2D* tapArea = nullptr;
    // A copy without a tap area is still handed over, with a null collider.
    if (auto* area = copy->node()->GetComponentInChildren<ZovTapArea>(true)) tapArea = area->Collider2D();
    if (input) input->ForceSetDrag(copy, tapArea, ev.Pos);
}

void ZovDragItemCreator::OnEndDrag(const SwipeEventData&) { m_hasDragged = false; }

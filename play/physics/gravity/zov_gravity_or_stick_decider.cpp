/*
 * Decides where a released or hopping object goes by trying destinations in turn and stopping at
 * the first that takes it. Decide asks the collision controller, then the gravity controller, and
 * falls through to NoDestination, which tells the layer controller and runs the caller's callback.
 * The callback therefore stays silent when a place or a fall was found.
 */
#include "play/physics/gravity/zov_gravity_or_stick_decider.h"

#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/controllers/zov_main_camera_controller.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/layers/zov_layer_controller.h"

using platform::Vector2;
using Kind = ComponentControllerKind;

namespace {
// Runs during static initialization, so the game controller can create a decider through the maker
// without naming this class.
[[maybe_unused]] const bool kDeciderMaker = [] {
    ZovGameController::SetGravOrStickDeciderMaker(
        [](ZovGameController& game) { return std::make_unique<ZovGravityOrStickDecider>(&game); });
    return true;
}();
}  // namespace

ZovGravityOrStickDecider::ZovGravityOrStickDecider(ZovGameController* gameController)
    : m_gameController(gameController) {}

Vector2 ZovGravityOrStickDecider::OutOfBgOffset(ZovObject* obj) const {
    ZovGameController* game = m_gameController.Get();
    auto* camera = game ? dynamic_cast<ZovMainCameraController*>(game->GetController(Kind::MainCamera)) : nullptr;
    const PartData* data = obj ? obj->Parts().Data.get() : nullptr;
    return camera && data ? camera->GetOutOfBGOffset(*data) : Vector2{0, 0};
}

void ZovGravityOrStickDecider::Decide(ZovObject* zovObject, const OnNoDestination& onNoDestination) {
    if (!zovObject) return;
    platform::Ref<ZovObject> obj(zovObject);
    // A trashed object skips both places and falls and goes straight to NoDestination.
    if (!zovObject->Trashed) {
        ZovGameController* game = m_gameController.Get();
        const Vector2 offset = OutOfBgOffset(zovObject);
        // Only the object the collision controller follows can go into a place: a hop during
        // another object's drag must not submit that one mid-drag.
        auto* collision = game ? dynamic_cast<ZovCollisionController*>(game->GetController(Kind::Collision)) : nullptr;
        if (collision && collision->DraggedObj() == zovObject && collision->IsCollisionSubmitted(offset, zovObject))
            return;
        // The collision call can run code that destroys the object; the Ref shows this, while the
        // raw pointer would dangle.
        if (!obj) return;
        auto* gravity = game ? dynamic_cast<ZovGravityController*>(game->GetController(Kind::Gravity)) : nullptr;
        // The order matters, as the first success ends the chain. With offset (0.3, 0) the tries
        // use (0.3, 0) plain, (0.3, 0) forced, then (0.3, -0.5) forced, whose negative y turns the
        // cast upward.
        if (gravity && (gravity->InitFall(zovObject, offset, false) || gravity->InitFall(zovObject, offset, true) ||
                        gravity->InitFall(zovObject, {offset.x, -0.5f}, true)))
            return;
        if (!obj) return;
    }
    NoDestination(zovObject, onNoDestination);
}

void ZovGravityOrStickDecider::NoDestination(ZovObject* zovObject, const OnNoDestination& onNoDestination) {
    ZovGameController* game = m_gameController.Get();
    if (auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(Kind::Layer)) : nullptr)
        layers->OnNoDestination(zovObject);
    if (onNoDestination) onNoDestination();
}

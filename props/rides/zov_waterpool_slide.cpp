/*
 * Lets the rider go at the end of the slide: release from the parent, start the fall, then end the
 * drag motion. A missing game, camera or gravity controller skips its own step, while the release
 * and OnEndDrag still happen.
 */
#include "props/rides/zov_waterpool_slide.h"

#include "platform/data/component_registry.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/controllers/zov_main_camera_controller.h"
#include "play/engine/motion/zov_object_motion.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/physics/drag_collider_exit_type.h"
#include "play/physics/gravity/zov_gravity_controller.h"

QLLBY_REGISTER_COMPONENT(ZovWaterpoolSlide);

void ZovWaterpoolSlide::RemoveCharFromSlider() {
    ZovObject* rider = m_slideChar.Get();
    if (!rider) return;
    rider->Parenting().SelfRelease(DragColliderExitType::ForceExit);
    ZovGameController* game = Game();
    auto* camera =
        game ? dynamic_cast<ZovMainCameraController*>(game->GetController(ComponentControllerKind::MainCamera)) : nullptr;
    const PartData* parts = rider->Parts().Data.get();
    // Zero unless both the camera and the rider's part data exist, so the fall can start without
    // either.
    const platform::Vector2 offset = camera && parts ? camera->GetOutOfBGOffset(*parts) : platform::Vector2{0, 0};
    if (auto* gravity = game ? dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity))
                             : nullptr)
        gravity->InitFall(rider, offset, true);
    rider->Motion().OnEndDrag();
}

/*
 * Swaps a flat balloon for the full one parented inside it. OnStartGame picks the first object
 * under the holder, and Inflate frees that object, trashes the flat balloon and plays the
 * particles on the full one.
 */
#include "props/rides/zov_inflatable_ballon.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/motion/zov_object_motion.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/drag_collider_exit_type.h"
#include "play/physics/gravity/zov_gravityable.h"

QLLBY_REGISTER_COMPONENT(ZovInflatableBallon);

void ZovInflatableBallon::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_ballonParent);
}

void ZovInflatableBallon::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
}

void ZovInflatableBallon::OnStartGame() {
    ZovComponentActive::OnStartGame();
    // Cleared before the search so that a missing or empty holder leaves no earlier balloon
    // behind.
    m_ballon = nullptr;
    platform::Node* holder = m_ballonParent.Get();
    if (!holder) return;
    for (const auto& child : holder->children())
        if (auto* obj = child ? child->GetComponent<ZovObject>() : nullptr) {
            m_ballon = obj;
            return;
        }
}

bool ZovInflatableBallon::Inflate() {
    ZovObject* full = m_ballon.Get();
    ZovObject* self = Owner();
    // Nothing has changed yet at this point, so false means the flat balloon is still in place.
    if (!full || !self) return false;
    // The full balloon leaves its parent before the flat one is trashed, because it sits inside
    // that object's hierarchy.
    full->Parenting().SelfRelease(DragColliderExitType::ForceExit);
    full->Motion().OnEndDrag();
    if (auto* gravity = full->ComponentSystem().GetComponent<ZovGravityable>()) gravity->Jump();
    // Makes a repeated call return false instead of releasing the same balloon twice.
    m_ballon = nullptr;
    self->PuffInto.push_back(full->name());
    ZovGameController* game = m_gameController.Get();
    if (auto* destruction =
            game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction))
                 : nullptr)
        destruction->ToTrash(self);
    if (auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr) {
        pool->PlayParticle("smokePop", full, true, -1);
        pool->PlayParticle("Sparkle", full, true, -1);
    }
    return true;
}

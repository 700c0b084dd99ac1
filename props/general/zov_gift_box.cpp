/*
 * Keeps one present in a container node and lets it out on a tap. The present arrives through
 * InsertGift, or OnStartGame finds it among the container's children. OnTap releases it, plays the
 * particles, records in PuffInto what came out and trashes the box. The present has to leave the
 * box before the box is trashed, and m_gift is cleared in between.
 */
#include "props/general/zov_gift_box.h"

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
#include "play/physics/i_surface_holder.h"
#include "play/physics/layers/zov_layer_controller.h"

QLLBY_REGISTER_COMPONENT(ZovGiftBox);

void ZovGiftBox::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_giftContainer);
}

void ZovGiftBox::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
}

void ZovGiftBox::OnStartGame() {
    // A box saved with its present finds it again.
    platform::Node* container = m_giftContainer.Get();
    // A present already put in by InsertGift is kept. Otherwise the first direct child carrying a
    // ZovObject is taken; deeper nodes are not searched.
    if (!container || m_gift) return;
    for (const auto& child : container->children())
        if (auto* obj = child->GetComponent<ZovObject>()) {
            m_gift = obj;
            return;
        }
}

void ZovGiftBox::InsertGift(ZovObject* gift) {
    // Set before the checks, so a null gift empties the box, and a gift is remembered even when
    // there is no container to hold it.
    m_gift = gift;
    platform::Node* container = m_giftContainer.Get();
    ZovGameController* game = m_gameController.Get();
    if (!gift || !container) return;
    if (auto* surfaces = game ? dynamic_cast<ISurfaceHolder*>(game->GetController(ComponentControllerKind::Gravity)) : nullptr)
        surfaces->RemoveLastSurfaceData(gift);
    if (auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr)
        layers->ChangeParent(gift, Owner(), container, 0, "last", false);
    else
        gift->node()->SetParent(container, false);
    // Done after the parent change, because the position is relative to the new parent.
    gift->node()->SetLocalPosition({0, 0, 0});
}

void ZovGiftBox::OnTap(platform::Collider2D*) {
    ZovObject* box = Owner();
    // A box that is busy or already trashed ignores the tap, so its present is not released again.
    if (!IsActive() || !box || box->IsInAction || box->Trashed) return;
    ZovGameController* game = m_gameController.Get();
    ZovObject* gift = m_gift.Get();
    if (gift) {
        gift->Parenting().SelfRelease(DragColliderExitType::ForceExit);
        gift->Motion().OnEndDrag();
        // A present without ZovGravityable is released but does not jump.
        if (auto* gravity = gift->ComponentSystem().GetComponent<ZovGravityable>()) gravity->Jump();
    }
    if (auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr) {
        pool->PlayParticle("smokePop", box);
        pool->PlayParticle("Sparkle", box);
    }
    // What the box became; an empty box became nothing.
    box->PuffInto.push_back(gift ? gift->ObjectId : std::string());
    m_gift = nullptr;
    if (auto* destruction =
            game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr)
        destruction->ToTrashParentOnly(box);
}

/*
 * Trades a submitted food for a pellet from a prepared stock. OnSubmitItem checks the collision
 * and hands the food to the destruction controller; when that calls back, FoodGone plays the sound
 * and the shake, and the end of the shake leads to SpawnObject. The busy flag is held from
 * submission until the pellet step is over, so foods are taken one at a time. OnStartGame has to
 * fill the stock first, or a cycle ends without a pellet.
 */
#include "props/nature/zov_pellet_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "props/general/zov_auto_tween_shake.h"

QLLBY_REGISTER_COMPONENT(ZovPelletMachine);

void ZovPelletMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_pool, m_spawnPlace, m_tweenShake, m_soundSfx);
}

void ZovPelletMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (ZovAutoTweenShake* shake = m_tweenShake.Get()) shake->InitAutoTween(Owner());
}

void ZovPelletMachine::OnStartGame() {
    // Clearing first keeps a repeated start from listing the same pellets twice. The order in
    // which the child search returns them is the order in which they are handed out.
    m_targetSpawns.clear();
    if (platform::Node* pool = m_pool.Get())
        for (ZovObject* obj : pool->GetComponentsInChildren<ZovObject>(true)) m_targetSpawns.emplace_back(obj);
}

// Refuses while a food is being processed, and also when the game controller or the destruction
// controller can't be found, since nothing could then consume the object.
bool ZovPelletMachine::IsValidStickingObj(ZovObject* obj) {
    if (m_isBusy) return false;
    ZovGameController* game = m_gameController.Get();
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    return destruction && destruction->HasDestroyStick(obj);
}

void ZovPelletMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovMoveColliderPart* food = colliderData.collidedPart1.Get();
    auto* place = dynamic_cast<ZovPlaceColliderPart*>(colliderData.collidedPart2.Get());
    ZovMoveCollider* mover = food ? food->MoveCollider() : nullptr;
    // The busy test is repeated here because a submission can't rely on IsValidStickingObj having
    // been asked in the same state. The casts and lookups above yield null for an unsuitable pair,
    // which ends the call before anything has changed.
    if (m_isBusy || !mover || !place || !colliderData.checker) return;
    if (!colliderData.checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, ObjectType::Food)) return;
    ZovGameController* game = m_gameController.Get();
    auto* destruction =
        game ? dynamic_cast<IStickAndDestroyer*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    if (!destruction) return;
    // Set before the hand-over: if the callback came at once and there were no shake, a later
    // assignment would overwrite the release and leave the machine busy.
    m_isBusy = true;
    platform::Ref<ZovPelletMachine> self(this);
    // The callback holds a Ref, not a bare this, so a machine destroyed in the meantime is
    // skipped.
    destruction->StickAndDestroy(food, place, [self] {
        if (self) self->FoodGone();
    });
}

void ZovPelletMachine::FoodGone() {
    platform::Node* at = Owner() ? Owner()->node() : node();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_soundSfx, at);
    platform::Ref<ZovPelletMachine> self(this);
    auto done = [self] {
        if (!self) return;
        if (SfxManager* sfx = self->m_sfxManager.Get())
            sfx->StopAudioByName(self->m_soundSfx.m_sfxName, self->Owner() ? self->Owner()->node() : self->node(), false, 0);
        // The pellet comes out before the flag is cleared, so a new food can't start a cycle
        // halfway through this one.
        self->SpawnObject();
        self->m_isBusy = false;
    };
    if (ZovAutoTweenShake* shake = m_tweenShake.Get())
        shake->PlayAutoTween("", done);
    else
        done();
}

void ZovPelletMachine::SpawnObject() {
    // Pellets destroyed since the start are dropped first, so the front entry is alive. With A, a
    // dead entry and C in stock, A is handed out and C remains.
    std::erase_if(m_targetSpawns, [](const platform::Ref<ZovObject>& o) { return !o; });
    // An empty stock isn't an error: the food is gone, no pellet appears, and the caller still
    // releases the machine.
    if (m_targetSpawns.empty()) return;
    ZovObject* pellet = m_targetSpawns.front().Get();
    m_targetSpawns.erase(m_targetSpawns.begin());
    ZovGameController* game = m_gameController.Get();
    if (!game) return;
    pellet->node()->SetActive(true);
    if (auto* gravity = dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity)))
        gravity->ForceAddToSurface(pellet, m_spawnPlace.Get(), "last", true);
    if (auto* pool = dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get())) {
        pool->PlayParticle("smokePop", pellet);
        pool->PlayParticle("Sparkle", pellet);
    }
}

/*
 * Sells one capsule for a coin. A coin dropped on the coin place sets m_isReady and lights the
 * indicator; a tap on the crank then clears the flag, picks a random capsule from the pool and
 * plays the shake, whose end calls Dispense() to put the capsule on the spawn place. m_objs lists
 * the capsules left and is pruned on each tap. LoadState brings back the ready flag with its
 * light.
 */
#include "props/rides/zov_gacha_machine.h"

#include <algorithm>
#include <cctype>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "props/general/zov_auto_tween_shake.h"

QLLBY_REGISTER_COMPONENT(ZovGachaMachine);

void ZovGachaMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tweenIndicatorOn, m_tweenIndicatorOff, m_tweenTapSwitch, m_tweenTapNormalize, m_tapArea,
                 m_tweenShake, m_poolObject, m_spawnPlace, m_coinSound, m_indicatorSound, m_onPlaySound);
}

void ZovGachaMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (ZovAutoTweenShake* shake = m_tweenShake.Get()) shake->InitAutoTween(Owner());
    // Rebuilt from the pool node's children, so a repeated init doesn't list a capsule twice.
    m_objs.clear();
    if (platform::Node* pool = m_poolObject.Get())
        for (ZovObject* obj : pool->GetComponentsInChildren<ZovObject>(false)) m_objs.emplace_back(obj);
    Play(m_tweenTapNormalize);
}

void ZovGachaMachine::Play(const std::string& tween) {
    if (ZovObject* owner = Owner()) owner->Tweener().PlayExistingTween(tween);
}

void ZovGachaMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovMoveColliderPart* part1 = colliderData.collidedPart1.Get();
    // Null when the second part isn't a place collider, which the check below turns away.
    auto* place = dynamic_cast<ZovPlaceColliderPart*>(colliderData.collidedPart2.Get());
    ZovObject* coin = part1 ? part1->node()->GetComponentInParent<ZovObject>(true) : nullptr;
    if (!coin || !place || place->node()->name() != kCoinPlace) return;
    std::string name = coin->node()->name();
    // The parameter is an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Any name containing the word will do: "Gold_Coin_2" is lowered to "gold_coin_2" and
    // accepted.
    if (name.find("coin") == std::string::npos) return;
    // A flag and not a count, so two coins before a tap still give one capsule.
    m_isReady = true;
    Play(m_tweenIndicatorOn);
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound(m_coinSound);
        sfx->PlaySound(m_indicatorSound, Owner() ? Owner()->node() : nullptr);
    }
    ZovGameController* game = m_gameController.Get();
    auto* destruction =
        game ? dynamic_cast<IStickAndDestroyer*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    // Last step, after the sounds and the indicator: the coin is handed over to the destruction
    // controller and isn't used here again.
    if (destruction) destruction->StickAndDestroy(part1, place, nullptr);
}

void ZovGachaMachine::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* crank = m_tapArea.Get();
    // Done before the checks below, so that both the empty test and the random index count only
    // capsules that can still come out.
    std::erase_if(m_objs, [this](const platform::Ref<ZovObject>& o) {
        // Only a capsule still in the pool and not thrown away can come out.
        return !o || o->Trashed || o->node()->parent() != m_poolObject.Get();
    });
    // A tap that fails here leaves m_isReady alone, so the coin isn't lost on an empty pool or a
    // press beside the crank.
    if (!m_isReady || !crank || !pressedCol2D || crank->Collider2D() != pressedCol2D || m_objs.empty()) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_onPlaySound);
    // Cleared before the shake starts, so a second tap during the animation needs a new coin.
    m_isReady = false;
    if (ZovObject* owner = Owner()) owner->Tweener().StopTween(m_tweenIndicatorOn);
    Play(m_tweenIndicatorOff);
    Play(m_tweenTapSwitch);
    // The upper bound is excluded: with three capsules the index is 0, 1 or 2. The empty check
    // above makes sure there is one to draw.
    platform::Ref<ZovObject> capsule = m_objs[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(m_objs.size())))];
    platform::Ref<ZovGachaMachine> self(this);
    // Captures both Refs by value, because the shake may call it after OnTap has returned.
    auto done = [self, capsule] {
        if (self) self->Dispense(capsule);
    };
    if (ZovAutoTweenShake* shake = m_tweenShake.Get())
        shake->PlayAutoTween("", done);
    else
        done();
}

void ZovGachaMachine::Dispense(platform::Ref<ZovObject> capsule) {
    Play(m_tweenIndicatorOff);
    Play(m_tweenTapNormalize);
    // Taken off the list before the checks below can return, so this capsule can't be drawn again;
    // empty Refs go with it.
    std::erase_if(m_objs, [&](const platform::Ref<ZovObject>& o) { return !o || o == capsule; });
    ZovObject* obj = capsule.Get();
    ZovGameController* game = m_gameController.Get();
    if (!obj || !game) return;
    if (auto* gravity = dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity)))
        gravity->ForceAddToSurface(obj, m_spawnPlace.Get(), "last", true);
    if (auto* pool = dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get())) {
        pool->PlayParticle("smokePop", obj);
        pool->PlayParticle("Sparkle", obj);
    }
}

void ZovGachaMachine::LoadState(const ZovGachaMachineSaveModel& model) {
    // Only 1 counts as ready; any other saved number loads as not ready.
    m_isReady = model.m_isReady == 1;
    // The light isn't saved itself, so it is switched on again to match the flag.
    if (m_isReady) Play(m_tweenIndicatorOn);
}

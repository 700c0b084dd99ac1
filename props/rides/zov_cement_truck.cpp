/*
 * Runs one pour as a chain of tweens, each starting the next step when it ends: OnTap plays the
 * mixing, Pour the pouring, PlaceLump sets out a lump and plays the reset. m_isBusy is set at the
 * tap and cleared after the reset, so taps in between are ignored. The lumps still to pour are
 * kept in m_cementsObjects, filled from the pool by InitComponent.
 */
#include "props/rides/zov_cement_truck.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/render/sprite_renderer_extensions.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "props/rides/zov_cement.h"

QLLBY_REGISTER_COMPONENT(ZovCementTruck);

void ZovCementTruck::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tapArea, m_image, m_pool, m_spawnPlace);
}

void ZovCementTruck::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (platform::SpriteRenderer* image = m_image.Get()) SpriteRendererExtensions::SetAlpha(image, 0);
    m_cementsObjects.clear();
    if (platform::Node* pool = m_pool.Get())
        for (ZovCement* lump : pool->GetComponentsInChildren<ZovCement>(true)) m_cementsObjects.emplace_back(lump);
}

void ZovCementTruck::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* area = m_tapArea.Get();
    if (!pressedCol2D || !area || area->Collider2D() != pressedCol2D) return;
    // Lumps destroyed meanwhile are dropped before the count, so that they cannot start a mixing
    // with nothing to pour.
    std::erase_if(m_cementsObjects, [](const platform::Ref<ZovCement>& lump) { return !lump.Get(); });
    if (m_cementsObjects.empty() || m_isBusy) return;
    ZovObject* owner = Owner();
    if (!owner) return;
    m_isBusy = true;
    SfxManager* sfx = m_sfxManager.Get();
    if (sfx) {
        sfx->PlaySound("button");
        // Started with the owner's node, which Pour names again to stop this same sound.
        sfx->PlaySound("washing_machine", owner->node());
    }
    owner->Tweener().PlayExistingTween("tw_mixing", [this] { Pour(); });
}

void ZovCementTruck::Pour() {
    ZovObject* owner = Owner();
    if (!owner) return;
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->StopAudioByName("washing_machine", owner->node());
        sfx->PlaySound("garbage", owner->node());
    }
    owner->Tweener().PlayExistingTween("tw_pour", [this] { PlaceLump(); });
}

void ZovCementTruck::PlaceLump() {
    ZovObject* owner = Owner();
    if (!owner) return;
    // The image is hidden, as in InitComponent, before the real lump is shown.
    if (platform::SpriteRenderer* image = m_image.Get()) SpriteRendererExtensions::SetAlpha(image, 0);
    // Cleared again because a lump may have gone while the tweens ran, and front() below must be a
    // live one.
    std::erase_if(m_cementsObjects, [](const platform::Ref<ZovCement>& lump) { return !lump.Get(); });
    ZovObject* lump = nullptr;
    if (!m_cementsObjects.empty()) {
        lump = m_cementsObjects.front()->Owner();
        // Taken off the list before it is placed, so no lump is poured twice.
        m_cementsObjects.erase(m_cementsObjects.begin());
    }
    if (lump) {
        ZovGameController* game = GameController();
        if (auto* gravity = game ? dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity))
                                 : nullptr)
            gravity->ForceAddToSurface(lump, m_spawnPlace.Get(), "last", true);
        lump->node()->SetActive(true);
        if (auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr) {
            pool->PlayParticle("smokePop", lump);
            pool->PlayParticle("Sparkle", lump);
        }
    }
    // Played even when no lump was left, since this is what frees the truck for the next tap.
    owner->Tweener().PlayExistingTween("tw_reset", [this] { m_isBusy = false; });
}

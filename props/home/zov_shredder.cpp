/*
 * Runs the shredder's shake and replaces a sheet of paper with its shredded form. InitComponent
 * builds the tweens and looks up the services that the other methods use, so it has to come first.
 * StartShake and StopShake switch between the two registered tweens by id. TrashPaper sends the
 * sheet to the trash, asks for the shredded object, and links the two once that object exists.
 */
#include "props/home/zov_shredder.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/cached_cast.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/home/home_services.h"
#include "tween/auto/c_auto_tween_shake.h"

QLLBY_REGISTER_COMPONENT(ZovShredder);

// Constructor and destructor are defined here because the header only forward-declares
// CAutoTweenShake, and unique_ptr needs the complete type to delete it.
ZovShredder::ZovShredder() = default;
ZovShredder::~ZovShredder() = default;

void ZovShredder::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_container, m_shredderedPapper, m_surfacePart); }

void ZovShredder::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovObject* owner = Owner();
    // Without an owner or a container no tween is made; StartShake then only plays the sound and
    // StopShake does nothing.
    if (owner && m_container.Get()) {
        m_tweenShake = std::make_unique<CAutoTweenShake>(kShakeOffset, kShakeOffset, kShakeSpeed, m_container.Get(),
                                                         LoopData(-1, Loop::Restart));
        owner->Tweener().Add(m_tweenShake->TweenPlay());
        owner->Tweener().Add(m_tweenShake->TweenStop());
    }
    m_gameController = platform::CachedCast<ZovGameController>(sceneController);
}

void ZovShredder::StartShake() {
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("shredder", owner ? owner->node() : nullptr);
    if (owner && m_tweenShake) owner->Tweener().PlayExistingTween(m_tweenShake->TweenPlayID());
}

void ZovShredder::StopShake() {
    ZovObject* owner = Owner();
    if (!owner || !m_tweenShake) return;
    // The play tween is stopped before the stop tween starts, as both come from the same shake of
    // m_container.
    owner->Tweener().StopTween(m_tweenShake->TweenPlayID());
    owner->Tweener().PlayExistingTween(m_tweenShake->TweenStopID());
}

void ZovShredder::TrashPaper(ZovObject* paper) {
    ZovGameController* game = m_gameController.Get();
    if (!paper) return;
    home::Trash(game, paper);
    ZovRuntimeObjectCreator* creator = home::Creator(game);
    // With no creator or no template path the sheet is still trashed, but nothing replaces it.
    if (!creator || m_shredderedPapper.empty()) return;
    // Takes the last path segment: "Home/Strips" gives "Strips". Without a slash, find_last_of
    // returns npos, and adding 1 wraps to 0, so the whole string is used.
    const std::string tag = m_shredderedPapper.substr(m_shredderedPapper.find_last_of('/') + 1);
    // What the sheet became goes with it to the trash, so it does not come home beside it.
    creator->CreatePendingZovObject(m_shredderedPapper, m_surfacePart.Get(), {0, 0}, tag, true, false,
                                    [used = platform::Ref<ZovObject>(paper)](ZovObject* shredded) {
                                        // The callback holds the sheet through a Ref and checks
                                        // both objects, because either may be absent by the time
                                        // it runs.
                                        if (ZovObject* p = used.Get(); p && shredded) {
                                            std::erase(p->PuffInto, std::string());
                                            p->PuffInto.push_back(shredded->ObjectId);
                                        }
                                    });
}

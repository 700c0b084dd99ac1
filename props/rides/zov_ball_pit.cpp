/*
 * Carries a rider down a slide in steps spread over several frames. OnSubmitItem starts
 * StickProgress, which shuts the colliders, levels the rider and plays tw_slide and
 * tw_after_slide; DelayToRemoveChar then opens the colliders and has RemoveCharFromSlider deliver
 * the rider. m_slideChar ties these steps together, since a ride is completed only for the rider
 * still stored there. OnRemoveItem clears it, stops the levelling and the tweens, and plays
 * tw_reset.
 */
#include "props/rides/zov_ball_pit.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/drag_collider_exit_type.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "props/rides/playground_riders.h"

QLLBY_REGISTER_COMPONENT(ZovBallPit);

void ZovBallPit::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_slideCollider, m_landingSurface);
}

void ZovBallPit::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_gameController = GameController();
}

void ZovBallPit::OnStartGame() {
    ZovComponentActive::OnStartGame();
    ZovObject* owner = Owner();
    platform::Node* seat = m_slideCollider.Get();
    if (!owner || !seat) return;
    // A rider saved mid-slide is delivered at once.
    ZovObject* rider = nullptr;
    for (ZovObject* child : owner->Parenting().Childs())
        if (child && child->node() && child->node()->parent() == seat) rider = child;
    if (!rider) return;
    // StickProgress does not run on this path, so the field RemoveCharFromSlider reads has to be
    // set here.
    m_slideChar = rider;
    rider->node()->SetLocalRotationZ(0);
    ZovTween& tweens = owner->Tweener();
    // Each stage is fast-forwarded and has no callback, so the whole ride is over within this
    // call. The rider comes off before tw_reset because it is to be put down where the slide
    // ended, not where it starts again.
    tweens.PlayTween("tw_slide", {});
    tweens.FastForward();
    tweens.PlayTween("tw_after_slide", {});
    tweens.FastForward();
    RemoveCharFromSlider();
    tweens.PlayTween("tw_reset", {});
    tweens.FastForward();
}

void ZovBallPit::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* rider = playground::RiderOf(colliderData);
    if (!rider) return;
    m_slideProgress = StartRoutine(StickProgress(platform::Ref<ZovObject>(rider)));
}

#if defined(__clang__)
// Turns off Clang's sanitizer check of function types at indirect calls, for this coroutine alone.
__attribute__((no_sanitize("function")))
#endif
platform::Routine ZovBallPit::StickProgress(platform::Ref<ZovObject> rider) {
    m_slideChar = rider;
    // Shut before the first wait, so that no second rider is taken during that frame.
    DisableSurfaceAndCollider();
    co_await platform::NextFrame{};
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("slide", owner ? owner->node() : nullptr, 1, kSlideSoundDelay);
    if (ZovObject* r = rider.Get()) {
        const float from = r->node()->eulerAngles().z;
        float t = 0;
        while (t < 1) {
            // Levelling takes kLevelTime whatever the frame rate, and the last step is cut to what
            // is left. With 0.05 s frames t goes 0.25, 0.5, 0.75, 1, turning a rider at 30 degrees
            // to 22.5, 15, 7.5 and 0.
            t += std::min(1 - t, platform::Time::deltaTime() / kLevelTime);
            // Fetched anew on each pass, since the rider may be destroyed during a wait.
            if (ZovObject* still = rider.Get()) {
                const platform::Vector3 e = still->node()->eulerAngles();
                still->node()->SetEulerAngles({e.x, e.y, platform::Mathf::LerpAngle(from, 0, t)});
            }
            // No wait after the final step: the slide tween starts in the same frame in which the
            // rider is level.
            if (t < 1) co_await platform::NextFrame{};
        }
    }
    // The tweens carry the ride from here on, so the handle of this ending routine is dropped.
    m_slideProgress = {};
    if (!owner) co_return;
    owner->Tweener().PlayTween("tw_slide", [this, rider] {
        ZovObject* o = Owner();
        if (!o) return;
        o->Tweener().PlayTween("tw_after_slide", [this, rider] {
            // A rider that was destroyed or taken off during the tweens is not delivered.
            if (rider.Get() && rider.Get() == m_slideChar.Get()) StartRoutine(DelayToRemoveChar());
        });
    });
}

#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
platform::Routine ZovBallPit::DelayToRemoveChar() {
    // This routine's handle is not kept, so OnRemoveItem cannot stop it. If the slide is empty
    // after the wait, RemoveCharFromSlider finds m_slideChar null and returns.
    co_await platform::NextFrame{};
    // Opened while the rider is still on the slide, because SetDisabled walks the owner's
    // descendants and may no longer reach a released rider.
    EnableSurfaceAndCollider();
    RemoveCharFromSlider();
}

void ZovBallPit::SetDisabled(bool disabled) {
    ZovObject* owner = Owner();
    // An object without static colliders of its own leaves its descendants alone.
    if (!owner || owner->ComponentSystem().UnmoveCollider.empty()) return;
    playground::HoldColliders(owner, this, disabled);
    owner->Parenting().TraverseChilds([this, disabled](ZovObject* child) { playground::HoldColliders(child, this, disabled); });
}

void ZovBallPit::DisableSurfaceAndCollider() { SetDisabled(true); }
void ZovBallPit::EnableSurfaceAndCollider() { SetDisabled(false); }

void ZovBallPit::RemoveCharFromSlider() {
    // Held in a local because OnRemoveItem clears m_slideChar, should the release below lead to
    // it.
    ZovObject* rider = m_slideChar.Get();
    if (!rider) return;
    rider->Parenting().SelfRelease(DragColliderExitType::ForceExit);
    ZovGameController* game = Game();
    auto* gravity = game ? dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity)) : nullptr;
    // Put down where the slide left it, sorted by its bottom, without a fall.
    if (gravity) gravity->ForceAddToSurface(rider, m_landingSurface.Get(), "", false);
}

void ZovBallPit::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* leaving = playground::RiderOf(colliderData);
    if (!leaving || leaving != m_slideChar.Get()) return;
    // Cleared first, so that a tween callback or a waiting DelayToRemoveChar no longer finds a
    // rider to deliver.
    m_slideChar = nullptr;
    StopRoutine(m_slideProgress);
    // A rider taken off mid-slide must not leave the slide shut for the next one.
    EnableSurfaceAndCollider();
    if (ZovObject* owner = Owner()) {
        owner->Tweener().Stop();
        owner->Tweener().PlayTween("tw_reset", {});
    }
}

/*
 * Runs the fishing cycle as a small state machine held in m_canTap and m_caughtSomething. The
 * update counts down to a bite, the grab tween then repeats until a tap, and the tap leads through
 * the pull tween and a delay to SimulateCaught, which asks the pond for a path and requests the
 * object. Taking the catch off plays the refresh tween, whose end restarts the countdown.
 * Callbacks hold a Ref to the rod and check it before use, since they can run after the call that
 * set them up.
 */
#include "props/nature/zov_fishing_rod.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/water/zov_fish.h"
#include "props/nature/zov_caught_orientation.h"
#include "props/nature/zov_fishing_hook.h"
#include "props/nature/zov_fishing_pond.h"

QLLBY_REGISTER_COMPONENT(ZovFishingRod);

namespace {
#if defined(__clang__)
// Turns off clang's function type check for the coroutine that carries this macro; elsewhere the
// macro is empty.
#define QLLBY_ROD_NO_SANITIZE __attribute__((no_sanitize("function")))
#else
#define QLLBY_ROD_NO_SANITIZE
#endif

// Walks from the collided part to its collider and on to the owner; a gap anywhere gives null,
// which the callers treat as nothing to do.
ZovObject* MoverOf(const ColliderTriggerData& data) {
    const ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}
template <class T>
T* ComponentOf(ZovObject* obj) {
    return obj ? obj->ComponentSystem().GetComponent<T>() : nullptr;
}
}  // namespace

void ZovFishingRod::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_currentPond, m_anchor, m_line, m_hook, m_caughtArea, m_hookArea);
}

void ZovFishingRod::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    platform::Node* area = m_caughtArea.Get();
    m_caughtCollider = area ? area->GetComponent<ZovPlaceColliderPart>() : nullptr;
    ResetCounter();
}

// A random value of 0.5 gives 3 + 5 * 0.5 = 5.5 seconds.
void ZovFishingRod::ResetCounter() { m_ctr = kMinBiteDelay + kBiteDelayRange * platform::Random::Value(); }

void ZovFishingRod::Play(const char* tween, std::function<void()> onComplete) {
    if (ZovObject* owner = Owner())
        owner->Tweener().PlayExistingTween(tween, onComplete ? OnCompleteCallback(std::move(onComplete))
                                                             : OnCompleteCallback{});
}

void ZovFishingRod::Level() {
    // Undoes the tilt that OnCaughtCreated gives the area for a catch with an orientation.
    if (platform::Node* area = m_caughtArea.Get()) area->SetRotation(platform::Quaternion::identity());
}

// Rebuilds the state from the hierarchy: a child held at or below the caught area is the catch,
// and one at or below the hook area is the hook.
void ZovFishingRod::OnStartGame() {
    ZovObject* owner = Owner();
    if (!owner) return;
    for (ZovObject* child : owner->Parenting().Childs()) {
        if (!child) continue;
        platform::Node* holder = child->node()->parent();
        if (m_caughtArea && holder && (holder == m_caughtArea.Get() || holder->IsChildOf(m_caughtArea.Get()))) {
            m_currentCaught = child;
            // Keeps the bite countdown stopped while a catch found at the start is still on the
            // line.
            m_caughtSomething = true;
        } else if (m_hookArea && holder && (holder == m_hookArea.Get() || holder->IsChildOf(m_hookArea.Get()))) {
            m_currentHook = child;
        }
    }
    if (m_currentCaught) {
        Play(kPulledTween);
    } else {
        Level();
        Play(kRefreshTween);
    }
    // Has to follow Play, so that it acts on the tween just started.
    owner->Tweener().FastForward();
}

void ZovFishingRod::SimulateFishBite(float dt) {
    if (m_caughtSomething || m_canTap) return;
    m_ctr -= dt;
    if (m_ctr > 0) return;
    m_canTap = true;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("fish_to_water", owner ? owner->node() : node());
    GrabTween();
}

void ZovFishingRod::GrabTween() {
    platform::Ref<ZovFishingRod> self(this);
    Play(kGrabTween, [self] {
        // A tap clears m_canTap, so a grab tween that ends after it does not start another wiggle.
        if (ZovFishingRod* rod = self.Get(); rod && rod->m_canTap) rod->DelayToGrabAgain();
    });
}

void ZovFishingRod::DelayToGrabAgain() { StartRoutine(WaitThen(kWiggleGap, false)); }

void ZovFishingRod::PullRod(float delay) { StartRoutine(WaitThen(delay, true)); }

// One coroutine serves both waits: with pull set it raises the catch, otherwise it repeats the
// wiggle. m_canTap is read after the wait because a tap may have come in the meantime.
QLLBY_ROD_NO_SANITIZE platform::Routine ZovFishingRod::WaitThen(float seconds, bool pull) {
    co_await platform::WaitSeconds{seconds};
    if (pull) {
        Play(kPulledTween);
        SimulateCaught();
    } else if (m_canTap) {
        GrabTween();
    }
}

void ZovFishingRod::OnTap(platform::Collider2D*) {
    if (!m_canTap) return;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("button", owner ? owner->node() : node());
    StopAllRoutines();
    // Cleared before the grab tween is stopped, so its completion callback has nothing to repeat
    // should it still run.
    m_canTap = false;
    if (owner) owner->Tweener().StopTween(kGrabTween);
    m_caughtSomething = true;
    platform::Ref<ZovFishingRod> self(this);
    Play(kPullTween, [self] {
        if (ZovFishingRod* rod = self.Get()) rod->PullRod(kPullDelay);
    });
}

void ZovFishingRod::SimulateCaught() {
    ZovFishingPond* pond = m_currentPond.Get();
    if (!pond) return;
    const std::string path = pond->GetRandomCaught();
    ZovGameController* game = GameController();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    // Nothing to draw from creates nothing: the line stays up, empty.
    if (path.empty() || !creator) return;
    platform::Ref<ZovFishingRod> self(this);
    creator->CreatePendingZovObject(path, m_caughtCollider.Get(), {0, 0}, "", false, false, [self](ZovObject* caught) {
        if (ZovFishingRod* rod = self.Get()) rod->OnCaughtCreated(caught);
    });
}

void ZovFishingRod::OnCaughtCreated(ZovObject* caught) {
    if (!caught) return;
    m_currentCaught = caught;
    // A catch is created in the middle of play, so its fish component gets the start call here.
    if (ZovFish* fish = ComponentOf<ZovFish>(caught)) fish->OnStartGame();
    if (ZovCaughtOrientation* orientation = ComponentOf<ZovCaughtOrientation>(caught)) {
        platform::Node* root = caught->node();
        if (orientation->m_canFlip) {
            const float sign = platform::Random::Value() < 0.5f ? -1.0f : 1.0f;
            // The x scale becomes -1 or 1 and the y scale 1; only z is kept.
            root->SetLocalScale({sign, 1, root->localScale().z});
        }
        if (platform::Node* area = m_caughtArea.Get())
            area->SetRotation(platform::Quaternion::Euler(0, 0, orientation->GetOrientation()));
        const platform::Vector2 range = orientation->GetRange();
        root->SetLocalPosition({range.x, range.y, root->localPosition().z});
    }
    // Comes after the catch is positioned, because the pond puts its particles at the catch's
    // world position.
    if (ZovFishingPond* pond = m_currentPond.Get()) pond->Caught(caught);
}

void ZovFishingRod::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* object = MoverOf(colliderData);
    if (!object) return;
    if (object == m_currentCaught.Get()) {
        m_currentCaught = nullptr;
        Level();
        if (ZovObject* owner = Owner()) owner->Tweener().StopTween(kPulledTween);
        platform::Ref<ZovFishingRod> self(this);
        // m_caughtSomething stays true until this tween ends, so no bite can start while the line
        // is still going back.
        Play(kRefreshTween, [self] {
            if (ZovFishingRod* rod = self.Get()) {
                rod->m_caughtSomething = false;
                rod->ResetCounter();
            }
        });
    } else if (object == m_currentHook.Get()) {
        m_currentHook = nullptr;
    }
}

void ZovFishingRod::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    const ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    // Only the hook area counts here; items submitted to another part, such as the caught area, do
    // not become the hook.
    if (!part || !m_hookArea || part->node() != m_hookArea.Get()) return;
    ZovObject* object = MoverOf(colliderData);
    if (!object) return;
    ZovObject* earlier = m_currentHook.Get();
    // The comparison keeps a hook that is submitted again from knocking itself off.
    if (earlier && earlier != object)
        if (ZovFishingHook* hook = ComponentOf<ZovFishingHook>(earlier)) hook->Deattach();
    // Assigned after Deattach: if the forced release comes back through OnRemoveItem, it clears
    // the earlier hook and not the new one.
    m_currentHook = object;
}

void ZovFishingRod::UpdateRelatedPosition(platform::Node* source, platform::Node* follower) {
    if (!source || !follower) return;
    const platform::Vector3 world = source->position();
    // The position is converted into the space of the follower's parent, and z is flattened there
    // rather than in world space. A follower without a parent takes the world position as its
    // local one.
    platform::Vector3 local = follower->parent() ? follower->parent()->InverseTransformPoint(world) : world;
    local.z = 0;
    follower->SetLocalPosition(local);
}

void ZovFishingRod::LateUpdateComponent(float) {
    UpdateRelatedPosition(m_anchor.Get(), m_line.Get());
    UpdateRelatedPosition(m_hook.Get(), m_caughtArea.Get());
    UpdateRelatedPosition(m_hook.Get(), m_hookArea.Get());
}

/*
 * Declares the rod component, which is driven from three sides: the update feeds the bite
 * countdown, a tap pulls a biting line, and the place trigger callbacks tell when a catch or hook
 * is put on or taken off. The public Refs are wired through Describe, while the private fields
 * hold what the rod works out at run time.
 */
#pragma once
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovFishingPond;
class ZovObject;
class ZovPlaceColliderPart;

// A fishing rod: after a wait a fish bites and the line wiggles until a tap pulls up a catch from
// the pond; once the catch is taken off, the line goes back into the water.
class ZovFishingRod : public ZovComponentActive,
                      public IUpdateableComponent,
                      public IUserInputTap,
                      public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovFishingRod)

public:
    // Play looks tweens up by name, so the four names have to match tweens the owner has.
    static constexpr const char* kGrabTween = "tw_begin_grab";
    static constexpr const char* kPullTween = "tw_begin_pull";
    static constexpr const char* kPulledTween = "tw_pulled";
    static constexpr const char* kRefreshTween = "tw_refresh";
    static constexpr float kMinBiteDelay = 3;
    static constexpr float kBiteDelayRange = 5;
    // Seconds between the end of one grab tween and the start of the next.
    static constexpr float kWiggleGap = 0.5f;
    // Seconds between the end of the pull tween and the start of the pulled tween.
    static constexpr float kPullDelay = 0.8f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override { SimulateFishBite(dt); }
    void LateUpdateComponent(float dt) override;

    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    void ResetCounter();
    void PullRod(float delay);
    void DelayToGrabAgain();
    void GrabTween();
    void SimulateFishBite(float dt);
    void SimulateCaught();
    static void UpdateRelatedPosition(platform::Node* source, platform::Node* follower);

    ZovObject* CurrentCaught() const { return m_currentCaught.Get(); }
    ZovObject* CurrentHook() const { return m_currentHook.Get(); }
    bool CanTap() const { return m_canTap; }
    bool CaughtSomething() const { return m_caughtSomething; }
    float Counter() const { return m_ctr; }

    // Without a pond the pull tweens still play, but no catch is created.
    platform::Ref<ZovFishingPond> m_currentPond;
    platform::Ref<platform::Node> m_anchor;
    platform::Ref<platform::Node> m_line;
    platform::Ref<platform::Node> m_hook;
    // This node also carries the place collider part that a new catch is created on.
    platform::Ref<platform::Node> m_caughtArea;
    platform::Ref<platform::Node> m_hookArea;

private:
    void Play(const char* tween, std::function<void()> onComplete = {});
    void Level();
    platform::Routine WaitThen(float seconds, bool pull);
    void OnCaughtCreated(ZovObject* caught);

    // Null between the tap and the creation of the object, although m_caughtSomething is already
    // true by then.
    platform::Ref<ZovObject> m_currentCaught;
    platform::Ref<ZovObject> m_currentHook;
    platform::Ref<ZovPlaceColliderPart> m_caughtCollider;
    // True from the bite until the tap.
    bool m_canTap = false;
    // True from the tap until the refresh tween that follows the catch's removal has ended.
    bool m_caughtSomething = false;
    float m_ctr = 0;
    platform::Ref<SfxManager> m_sfxManager;
};

/*
 * Declares the waffle iron's component, which takes part in dragging, tapping and per-frame
 * updates. Drag events choose the pitcher, the updates measure how long it pours, and a tap starts
 * the baking routine. Both routines and the event handlers work on the same private state, while
 * the public getters only read it.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovObject;
class ZovPlaceColliderPart;
class ZovUnmoveColliderPart;
class ZovWafflePitcher;

// The waffle iron: a pitcher held over it long enough fills it (the waffle then waits hidden
// inside), and a tap closes the lid, bakes and sets the waiting waffle out.
class ZovWaffleMachine : public ZovComponentActive,
                         public IPlaceColliderTrigger,
                         public IUpdateableComponent,
                         public IUserInputTap {
    QLLBY_COMPONENT(ZovWaffleMachine)

public:
    static constexpr const char* kTweenLiquid = "tw_liquid";
    static constexpr const char* kMachineArea = "WaffleMachineArea";
    // Seconds of pouring needed for one filling.
    static constexpr float kPourTime = 0.8f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data) override;
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float dt) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void ToggleLiquid(bool on, bool withTween, bool withSound);
    void PlaySmoke(bool on);
    bool IsBusy() const { return m_isBusy; }
    bool IsFilled() const { return m_isLiquidFilled; }
    // Seconds poured so far and not a fraction: half a filling reads 0.4.
    float PourProgress() const { return m_pourCtr; }
    int LidFrame() const { return m_lidFrame; }
    ZovWafflePitcher* CurrentPitcher() const { return m_currentPitcher.Get(); }
    const std::vector<platform::Ref<ZovObject>>& Waiting() const { return m_poolObjects; }

    platform::Ref<platform::SpriteRenderer> m_waffleLiquid;
    platform::Ref<platform::Node> m_pool;
    platform::Ref<ZovUnmoveColliderPart> m_spawnPlace;
    // Lid pictures in closing order: index 0 is the resting, open lid and the last one is fully
    // closed.
    std::vector<platform::Ref<platform::Node>> m_lidParts;
    platform::Ref<platform::ParticleSystem> m_smoke;

private:
    // The pitcher, when the part is the iron's area and the object counts as a pitcher.
    ZovWafflePitcher* PitcherOver(const ColliderTriggerData& data) const;
    void ShowLid(int frame);
    platform::Routine Fill(platform::Ref<ZovWafflePitcher> pitcher);
    platform::Routine Bake();
    void SetOutWaffle();

    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovPlaceColliderPart> m_poolCollider;
    // Waffles waiting inside, oldest first. The entries are Refs that can go empty, so
    // SetOutWaffle clears those out before it takes one.
    std::vector<platform::Ref<ZovObject>> m_poolObjects;
    // Set by the tap and cleared when the lid is open again.
    bool m_isBusy = false;
    // Separate from m_poolObjects: it follows the batter shown and is what refuses another
    // pitcher.
    bool m_isLiquidFilled = false;
    // Set only while a pitcher is pouring; empty means the progress drains.
    platform::Ref<ZovWafflePitcher> m_currentPitcher;
    float m_pourCtr = 0;
    int m_lidFrame = 0;
};

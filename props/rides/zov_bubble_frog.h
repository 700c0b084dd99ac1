/*
 * Declares a tap-operated bubble blower and the small record that carries its on/off state between
 * visits. Taps, place events and the panel event arrive through the listener interfaces and end in
 * PlayBubble or SetBubbleColor. The saved-state base exchanges the record through SaveState and
 * LoadState, and OnStartGame then acts on the loaded flag. The bottle isn't part of the record; it
 * is looked up again among the child nodes.
 */
#pragma once
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/i_on_enter_char_panel.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

namespace platform {
class ParticleSystem;
}  // namespace platform
class SfxManager;
class ZovBubbleFrogBottle;
class ZovTapArea;

struct ZovBubbleFrogSaveModel {
    int m_isPlaying = 0;  // 1 playing, 0 not
    void Describe(platform::Fields& f);
};

// A frog that blows bubbles while switched on; the bottle put into it gives the bubbles their
// picture. Switched on, it starts blowing again on the next visit, unless it waits in the panel.
class ZovBubbleFrog : public ZovSavedState<ZovBubbleFrogSaveModel>,
                      public IPlaceColliderTrigger,
                      public IOnEnterCharPanel,
                      public IUserInputTap,
                      public IUpdateableComponent,
                      public IObjStickIntoPlaceColChecker {
    QLLBY_COMPONENT(ZovBubbleFrog)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnEnterCharPanel() override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    // True only while no bottle is held, whatever object is offered.
    bool IsValidStickingObj(ZovObject* obj) override;

    // Sets the saved flag as well as the particles, so passing false for a passing pause would
    // also forget that the frog was on.
    void PlayBubble(bool value);
    // Copies the current bottle's picture to the particles; call it after the bottle changes, as
    // nothing refreshes it by itself.
    void SetBubbleColor();

    bool IsPlaying() const { return m_isPlaying; }
    ZovBubbleFrogBottle* Bottle() const { return m_currentBottle.Get(); }

    // Only taps on these areas' colliders work the switch; null entries are skipped.
    std::vector<platform::Ref<ZovTapArea>> m_tapAreas;
    platform::Ref<platform::ParticleSystem> m_particleToEmit;
    SfxData m_tapSfx{"button"};
    SfxData m_particleSfx{"sponge_bubble"};

protected:
    ZovBubbleFrogSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovBubbleFrogSaveModel& model) override;

private:
    void FindBottle();

    bool m_isPlaying = false;
    // Null while no bottle is in, so callers of Bottle() must check.
    platform::Ref<ZovBubbleFrogBottle> m_currentBottle;
    platform::Ref<SfxManager> m_sfxManager;
};

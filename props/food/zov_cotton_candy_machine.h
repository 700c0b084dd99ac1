/*
 * Declares the machine's state and the callbacks that change it. Item callbacks choose the sugar
 * and the stick, OnTap starts a spin and OnSpinDone ends it, with the busy flag keeping a spin
 * from being disturbed. The save model holds the sugar index alone, so a spin under way is not
 * resumed after loading.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/particles/min_max_gradient.h"
#include "platform/particles/particle_system.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class TweenScale;
class ZovCottonCandyStick;
class ZovTapArea;

struct ZovCottonCandyMachineSaveModel {
    // 0 for no sugar, else 1 to 26; LoadState turns any other value into 0.
    int m_lastCandyIndex = 0;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_lastCandyIndex); }
};

// The cotton candy machine: a jar tipped into its hole colours its sugar cloud, and its button
// spins the stick in the cloud and builds candy of the last sugar's colour on it.
class ZovCottonCandyMachine : public ZovSavedState<ZovCottonCandyMachineSaveModel>,
                              public IUserInputTap,
                              public IUpdateableComponent,
                              public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovCottonCandyMachine)

public:
    static constexpr const char* kHole = "CottonCandyHole";
    static constexpr const char* kStickPlace = "CottonCandyStickPlace";
    // One candy per letter A to Z, which makes it the highest sugar index as well.
    static constexpr int kLetters = 26;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data) override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    bool IsBusy() const { return m_isBusy; }
    ZovCottonCandyStick* Stick() const { return m_candyStick.Get(); }
    // The template path of the candy for a sugar index 1 to 26.
    std::string CandyPath(int index) const;

    // Kept after the jar leaves and after a spin, so one pour serves for several candies.
    int m_candyIndex = 0;
    // CandyPath appends the letter directly, so any separator must already be at the end.
    std::string m_cottonCandyPath;
    platform::Ref<ZovTapArea> m_candyButton;
    platform::Ref<platform::ParticleSystem> m_dustParticle;
    // Entry 0 belongs to sugar 1. Read on loading, when there is no jar at the hole to copy a
    // colour from.
    std::vector<platform::MinMaxGradient> m_particleGradients;
    platform::Ref<TweenScale> m_tweenSpin;

protected:
    ZovCottonCandyMachineSaveModel SaveState(ObjectData*, bool) override { return {m_candyIndex}; }
    void LoadState(const ZovCottonCandyMachineSaveModel& model) override;

private:
    void FindStick();
    void UseStick(ZovCottonCandyStick* stick);
    void CloudPlay(bool on);
    void OnSpinDone();

    platform::Ref<SfxManager> m_sfxManager;
    // Change it through UseStick, or the spin tween keeps its old target.
    platform::Ref<ZovCottonCandyStick> m_candyStick;
    // True from an accepted tap until OnSpinDone.
    bool m_isBusy = false;
};

/*
 * Declares a prop that is told about items placed on it and about taps, and carries a ready flag
 * and a list of capsules. The flag links its parts: it goes into the save model, it is what
 * IsReady reports, and while it is set no further object is accepted for sticking. The capsule
 * list stays outside the save model.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovAutoTweenShake;
class ZovGameController;
class ZovObject;
class ZovSurfacePart;
class ZovTapArea;

struct ZovGachaMachineSaveModel {
    // Holds 1 for ready and 0 for not ready, as SaveState writes it; a model with nothing loaded
    // into it means not ready.
    int m_isReady = 0;
    void Describe(platform::Fields& f) { f.Field("m_isReady", m_isReady); }
};

// Swallows a coin, lights up, and on a turn of its crank shakes one capsule out onto its tray.
class ZovGachaMachine : public ZovSavedState<ZovGachaMachineSaveModel>,
                        public IPlaceColliderTrigger,
                        public IUserInputTap,
                        public IObjStickIntoPlaceColChecker {
    QLLBY_COMPONENT(ZovGachaMachine)

public:
    static constexpr const char* kCoinPlace = "GachaCoinPlaceCollider";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    // Removing or dragging an item does nothing here, so neither can change the ready flag.
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    // The answer depends only on the flag, not on the object asked about: a second coin is refused
    // until the machine stops being ready.
    bool IsValidStickingObj(ZovObject*) override { return !m_isReady; }

    bool IsReady() const { return m_isReady; }
    size_t CapsulesLeft() const { return m_objs.size(); }

    std::string m_tweenIndicatorOn = "tw_on";
    std::string m_tweenIndicatorOff = "tw_off";
    std::string m_tweenTapSwitch = "tw_tap";
    std::string m_tweenTapNormalize = "tw_normalize";
    platform::Ref<ZovTapArea> m_tapArea;
    platform::Ref<ZovAutoTweenShake> m_tweenShake;
    platform::Ref<platform::Node> m_poolObject;
    platform::Ref<ZovSurfacePart> m_spawnPlace;
    SfxData m_coinSound;
    SfxData m_indicatorSound;
    SfxData m_onPlaySound;

protected:
    ZovGachaMachineSaveModel SaveState(ObjectData*, bool) override { return {m_isReady ? 1 : 0}; }
    void LoadState(const ZovGachaMachineSaveModel& model) override;

private:
    void Dispense(platform::Ref<ZovObject> capsule);
    void Play(const std::string& tween);

    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    // CapsulesLeft returns the number of entries and does not check whether each reference still
    // points to an object.
    std::vector<platform::Ref<ZovObject>> m_objs;
    bool m_isReady = false;
};

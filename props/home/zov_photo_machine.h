/*
 * Declares the photo machine, its saved state and the small animation helper it uses. Three
 * members steer it: m_filmIndex tells whether a film is inside, m_canStartMachine whether a start
 * is allowed, and m_isBusy whether a print is running. Of these, only the film index is saved; the
 * permission is worked out again after loading.
 */
#pragma once
#include <functional>
#include <memory>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "tween/chain/c_tween_chainer.h"
#include "tween/easing/interpolation_float.h"

namespace platform {
class SpriteRenderer;
}
class SfxManager;
class ZovGameController;
class ZovPaperPhotoSurface;
class ZovTapArea;

struct ZovPhotoMachineSaveModel {
    // -1 stands for no film; pictures count from 0.
    int m_filmIndex = -1;
    void Describe(platform::Fields& f);
};

// The dark room's photo machine: it swallows a film, lights its indicator once a blank sheet lies
// on its paper tray, and a tap on its button prints the film's picture onto the sheet.
class ZovPhotoMachine : public ZovSavedState<ZovPhotoMachineSaveModel>,
                        public IUpdateableComponent,
                        public IPlaceColliderTrigger,
                        public IUserInputTap {
    QLLBY_COMPONENT(ZovPhotoMachine)

public:
    static constexpr const char* kPartName = "PhotoMachineColliderPart";
    // Far shorter than the slide, so the film is fully visible for nearly all of its way in.
    static constexpr float kFilmFadeTime = 0.1f;
    static constexpr float kFilmSlideTime = 2.0f;
    static constexpr float kFilmInX = 0.5f;
    // Local x where the consumed film ends. From rest at 0 it covers 0.82 units in the 2 seconds
    // of kFilmSlideTime.
    static constexpr float kFilmOutX = -0.82f;
    static constexpr float kLightTime = 0.2f;

    ZovPhotoMachine();
    ~ZovPhotoMachine() override;
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void InsertFilm(int index);
    // To be called after a change to the film or the sheet, as the permission is stored and not
    // worked out on demand.
    void CheckMachineReady();
    void StartMachine();
    // Checks neither the permission nor m_isBusy; StartMachine does the first and sets the second.
    void ConsumeFilm();
    void AnimateLight(float to);
    void AnimateAlphaFilm(float to, bool withAnimation);
    // The follow-up runs after the slide, or immediately when there is no film sprite. It is
    // dropped if another slide starts first.
    void AnimateXAxisFilm(float to, std::function<void()> onDoneAnimate);

    int FilmPictureIndex() const { return m_filmIndex; }
    // Changes the number alone: the sprite, the permission and the indicator stay as they were
    // until CheckMachineReady and the animations are called.
    void SetFilmPictureIndex(int index) { m_filmIndex = index; }
    bool CanStartMachine() const { return m_canStartMachine; }
    // More than a plain setter, since it also plays the indicator's on or off tween.
    void SetCanStartMachine(bool value);
    bool IsBusy() const { return m_isBusy; }
    const CTweenChainer* IndicatorTweener() const { return m_tweener.get(); }

    platform::Ref<ZovTapArea> m_tapButton;
    platform::Ref<platform::Node> m_machineLight;
    platform::Ref<platform::SpriteRenderer> m_insertedFilmObj;
    platform::Ref<ZovPaperPhotoSurface> m_paperPhotoSurface;
    platform::Ref<platform::Node> m_indicatorLight;
    SfxData m_buttonSound{"button"};
    SfxData m_consumeSound{"machine_ticket_in"};

protected:
    ZovPhotoMachineSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPhotoMachineSaveModel& model) override;
    // With no film to restore, the permission and the indicator still need their first values.
    void NothingLoaded() override { CheckMachineReady(); }

private:
    // A running fade or slide; what follows its end runs once its last value has been shown.
    struct Motion {
        // Null while nothing is running, which makes Run return at once.
        std::unique_ptr<InterpolationFloat> inter;
        std::function<void()> then;
        // Raised from within the interpolation's Run and read straight after it returns.
        bool ended = false;
        void Start(float from, float to, float duration, std::function<void(float)> onLerp, std::function<void()> after);
        void Run(float dt);
    };
    void SetFilmX(float x);

    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<CTweenChainer> m_tweener;
    // Fade, slide and light each have their own motion, so starting one does not cut off another.
    Motion m_interAlpha;
    Motion m_interAxis;
    Motion m_interScale;
    int m_filmIndex = -1;
    bool m_isBusy = false;
    bool m_canStartMachine = false;
};

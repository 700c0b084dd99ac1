#pragma once
#include <memory>

#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_saved_state.h"
#include "props/food/zov_oven.h"
#include "tween/easing/interpolation_float.h"

struct ZovOvenPizzaSaveModel {
    int m_isFireOn = 0;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_isFireOn); }
};

// An oven with a fire of its own, switched by its fire knob and saved; it bakes only while the
// fire burns, and lighting it behind a closed door starts a baking.
class ZovOvenPizza : public ZovSavedState<ZovOvenPizzaSaveModel, ZovOven> {
    QLLBY_COMPONENT(ZovOvenPizza)

public:
    static constexpr float kFadeTime = 0.5f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    void OnStartCook(bool checkIfFoodExist) override;
    void ToggleFire();
    void AnimateFireButton(float to, std::function<void()> onDone = {});
    void AnimateFire(float to);

    bool IsFading() const { return m_interFade != nullptr; }

    platform::Ref<ZovTapArea> m_fireSwitch;
    platform::Ref<platform::SpriteRenderer> m_fireSprite;
    SfxData m_fireOnSfx{"fire_on", ""};
    bool m_fireIsOn = false;

protected:
    ZovOvenPizzaSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovOvenPizzaSaveModel& model) override;
    void NothingLoaded() override { ShowFireAtOnce(); }

private:
    void ShowFireAtOnce();
    std::unique_ptr<InterpolationFloat> m_interFade;
};

/*
 * Declares a tap button with a private tween player and a busy flag that spans one run of the
 * tween. The tween, the button and the sounds are authored fields, while the player and the sound
 * manager are set up at run time.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

// Only declared here, while m_tweener needs the full type to delete it; that is why the
// constructor and destructor are defined in the source file.
class CTweenChainer;
class SfxManager;
class ZovTapArea;

// A button that plays one tween of its object, with its sounds, and waits for it to end.
class ZovTapPlayTween : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovTapPlayTween)

public:
    ZovTapPlayTween();
    ~ZovTapPlayTween() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    // Does not test m_isBusy itself; that check belongs to OnTap.
    void PlayTween();
    bool IsBusy() const { return m_isBusy; }

    std::string m_tweenID;
    platform::Ref<ZovTapArea> m_button;
    SfxData m_buttonSfx{"button"};
    SfxData m_onTweenPlaySfx;
    std::vector<SfxData> m_otherSfxs;

private:
    bool m_isBusy = false;
    std::unique_ptr<CTweenChainer> m_tweener;
    platform::Ref<SfxManager> m_sfxManager;
};

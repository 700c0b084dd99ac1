#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovBusMoveRight;
class ZovTapArea;

// The bus stop's button: a tap calls the bus, and the button stays busy until the bus has left
// on the right and is back waiting on the left.
class ZovBusCall : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(ZovBusCall)

public:
    static constexpr const char* m_tweenIdle = "tw_idle";
    static constexpr const char* m_tweenStop = "tw_stop";
    static constexpr const char* m_buttonSfx = "cute_button";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    bool IsBusy() const { return m_isBusy; }

    platform::Ref<ZovTapArea> m_tapArea;
    platform::Ref<ZovBusMoveRight> m_busMoveRight;

private:
    void PlayTween(const char* id);

    bool m_isBusy = false;
    platform::Ref<SfxManager> m_sfxManager;
};

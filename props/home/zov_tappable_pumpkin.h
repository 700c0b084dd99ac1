#pragma once
#include <functional>
#include <string>
#include <vector>

#include "play/engine/input/i_user_input_tap.h"
#include "props/home/zov_pumpkin.h"

class SfxManager;

// A pumpkin whose taps step through a list of faces, each change hidden by its tweens.
class ZovTappablePumpkin : public ZovPumpkin, public IUserInputTap {
    QLLBY_COMPONENT(ZovTappablePumpkin)

public:
    static constexpr const char* kTapSfx = "ghost";
    static constexpr const char* kChangeTween = "tw_change";
    static constexpr const char* kAfterChangeTween = "tw_afterChange";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void SetScluptingResource(const std::string& path) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    // Completes at once only for a tween the object lacks.
    void PlayTween(const std::string& id, std::function<void()> onComplete);

    int Index() const { return m_index; }
    bool IsBusy() const { return m_isBusy; }

    std::string m_defaultPath;
    std::vector<std::string> m_pathList;
    float m_scaleMod = 1;

private:
    platform::Ref<SfxManager> m_sfxManager;
    int m_index = -1;
    bool m_isBusy = false;
};

#pragma once
#include <vector>

#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace platform {
class RectTransform;
}
class QllbyZovSystem;

// Fits the menu's background to the screen and lifts the bottom buttons above the banner.
class MainScreenController : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(MainScreenController)

public:
    // Wider screens than this get a fixed background scale.
    static constexpr float kWideRatio = 2.2f;
    static constexpr float kWideScale = 0.9f;
    static constexpr float kHeightMargin = 0.05f;

    void Describe(platform::Fields& f) override;
    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter* sceneStarter) override;
    void UpdateSceneController(float) override {}
    void LateUpdateSceneController(float) override {}
    void DestroySceneController() override {}

    // The background scale for a screen of w by h pixels, the main rectangle's height and the
    // background's height.
    static float BackgroundScale(float w, float h, float mainHeight, float bgHeight);
    // Raises the bottom buttons; the banner's presence is the app system's to tell.
    void LiftBottomObjects(bool bannerActive);

    platform::Ref<platform::RectTransform> m_main;
    platform::Ref<platform::RectTransform> m_bg;
    std::vector<platform::Ref<platform::RectTransform>> m_bottomObjectLists;
    float m_elevationY = 70;

private:
    platform::Ref<QllbyZovSystem> m_system;
};

/*
 * Declares a scene controller whose whole work is done once, in InitSceneController, on the mask
 * and scaler it refers to.
 */
#pragma once
#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_mask_2d.h"

// Fits the play scene's interface canvas to wide screens.
class ZovScreenController : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(ZovScreenController)

public:
    // Width divided by height, which a screen must exceed: 2400 by 1080 (2.22) is wide, 1920 by
    // 1080 (1.78) is not.
    static constexpr float kWideScreenRatio = 1.99f;

    void Describe(platform::Fields& f) override;
    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter*) override {}
    void UpdateSceneController(float) override {}
    void LateUpdateSceneController(float) override {}
    void DestroySceneController() override {}

    platform::Ref<platform::CanvasScaler> m_mainCanvasScaler;
    // Reaches the scaler on wide screens only.
    platform::CanvasScaler::ScreenMatchMode m_screenModeIphoneX = platform::CanvasScaler::ScreenMatchMode::Expand;
    platform::Ref<platform::RectMask2D> m_mainMask;
};

/*
 * Declares a scene controller that acts only at scene start; its other scene callbacks are empty.
 */
#pragma once
#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"

namespace platform {
class RectTransform;
}

// Scales the map's content so that it fills the screen's height with a little to spare.
class MapsScreenController : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(MapsScreenController)

public:
    // Added to the scale itself, not to a height: equal heights give 1.04.
    static constexpr float kMargin = 0.04f;

    void Describe(platform::Fields& f) override;
    void InitSceneController(ISceneStarter*) override {}
    void StartSceneController(ISceneStarter* sceneStarter) override;
    void UpdateSceneController(float) override {}
    void LateUpdateSceneController(float) override {}
    void DestroySceneController() override {}

    // Needs no scene objects, just the two heights, and returns 1 when mainHeight is 0.
    static float ContentScale(float mainHeight, float contentHeight);

    platform::Ref<platform::RectTransform> m_main;
    platform::Ref<platform::RectTransform> m_content;
};

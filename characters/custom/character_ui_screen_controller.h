/*
 * Separates the choice of layout from its use: FitFor depends on the ratio alone and can be called
 * without an instance, while InitSceneController measures the screen and applies the result. The
 * remaining scene hooks are empty because no work is done per frame.
 */
#pragma once
#include <optional>
#include <vector>

#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/render/camera.h"

class ICharacterUIScreenController;

// Fits the customisation screen to the screen's width-to-height ratio: camera size and the adjusters'
// layout, by ratio bucket.
class CharacterUIScreenController : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(CharacterUIScreenController)

public:
    // A new bucket needs a range in FitFor and a case in InitSceneController's switch, which has
    // no default and would otherwise adjust nothing.
    enum class Bucket { IPad, IpadMini, AndroidCommon, IphoneX, SmallerDevice };
    struct Fit {
        Bucket bucket;
        float cameraSize;
    };
    // Nothing below 1.3.
    static std::optional<Fit> FitFor(float ratio);

    void Describe(platform::Fields& f) override;
    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter*) override {}
    void UpdateSceneController(float) override {}
    void LateUpdateSceneController(float) override {}
    void DestroySceneController() override {}

    platform::Ref<platform::Node> m_gameContent;
    platform::Ref<platform::Camera> m_mainCamera;
    platform::Ref<platform::Camera> m_characterCamera;

private:
    // Rebuilt on each InitSceneController; entries that no longer resolve are skipped.
    std::vector<platform::Ref<ICharacterUIScreenController>> m_controllers;
    float m_screenRatio = 0;
};

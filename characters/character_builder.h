#pragma once
#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"

class ILocationProgressPersister;

// The scene controller of the character builder scene: it only names that scene for the
// location persister.
class CharacterBuilder : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(CharacterBuilder)

public:
    static constexpr const char* kSceneName = "CharacterBuilder";

    void Describe(platform::Fields&) override {}

    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter*) override {}
    void UpdateSceneController(float) override {}
    void LateUpdateSceneController(float) override {}
    void DestroySceneController() override {}

    platform::Ref<ILocationProgressPersister> m_gamePersister;
};

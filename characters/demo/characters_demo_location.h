#pragma once
#include <string>

#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"

// For a play scene opened directly (a demo), where no map chose a location: names the location
// the characters' records are placed by. Listed before the game controller in the scene starter.
class CharactersDemoLocation : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(CharactersDemoLocation)

public:
    void Describe(platform::Fields& f) override;

    // Leaves a location already chosen alone.
    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter*) override {}
    void UpdateSceneController(float) override {}
    void LateUpdateSceneController(float) override {}
    void DestroySceneController() override {}

    std::string m_location;
};

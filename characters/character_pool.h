#pragma once
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "play/engine/controllers/i_character_pool.h"

class ISceneStarter;
class ZovCharacter;
class ZovGameController;

// Parks every character of the app under its node in the play scene; when the scene is set up,
// the parked characters load their records, which moves those of the current location to their
// saved places.
class CharacterPool : public platform::Behaviour, public ICharacterPool {
    QLLBY_COMPONENT(CharacterPool)

public:
    void Describe(platform::Fields&) override {}

    // Once, after the game controller has listed its characters and before the scene's objects
    // are gathered.
    void InitCharacterPool(ISceneStarter* sceneStarter, ZovGameController* controller) override;

    std::vector<platform::Ref<ZovCharacter>> AllCharactersInPool;
    std::vector<platform::Ref<ZovCharacter>> PlayableCharacters;

private:
    platform::Ref<ZovGameController> m_controller;
};

#include "characters/character_pool.h"

#include "characters/zov_character.h"
#include "platform/core/cached_cast.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/zov_game_controller.h"

QLLBY_REGISTER_COMPONENT(CharacterPool);

void CharacterPool::InitCharacterPool(ISceneStarter* sceneStarter, ZovGameController* controller) {
    m_controller = controller;
    AllCharactersInPool.clear();
    PlayableCharacters.clear();
    if (!controller) return;
    for (const auto& c : controller->AllCharactersInScene()) {
        auto* character = platform::CachedCast<ZovCharacter>(c.Get());
        if (character && character->node() && character->node()->parent() == node())
            AllCharactersInPool.emplace_back(character);
    }
    // A view loading its record may move its character out of the pool node, so the list is
    // fixed before any view is set up.
    for (const auto& c : AllCharactersInPool) {
        if (ZovCharacter* character = c.Get()) character->SetView(sceneStarter, controller);
        PlayableCharacters.push_back(c);
    }
}

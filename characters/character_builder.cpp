/*
 * Gives the location persister the name of the character builder scene, reaching it from the scene
 * starter through the engine and its registry of persisters.
 */
#include "characters/character_builder.h"

#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/i_location_progress_persister.h"

QLLBY_REGISTER_COMPONENT(CharacterBuilder);

void CharacterBuilder::InitSceneController(ISceneStarter* sceneStarter) {
    // A null at one link makes the later ones null too, so the scene is then simply not named.
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    GamePersisters* registry = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    m_gamePersister = registry ? registry->GetPersister<ILocationProgressPersister>() : nullptr;
    // No scene nodes: the persister keeps the name and walks nothing.
    if (ILocationProgressPersister* persister = m_gamePersister.Get())
        persister->SetScene(kSceneName, nullptr, nullptr, nullptr);
}

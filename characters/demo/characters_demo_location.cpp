/*
 * Copies the location name set on this component, in lower case, into the persister's game scene
 * name, but only while that name is empty. The persister is reached from the starter through the
 * engine and the persister registry; if one of these is missing, nothing is set.
 */
#include "characters/demo/characters_demo_location.h"

#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/unicode_text.h"
#include "framework/persistence/game_persisters.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/persistence/zov_persister.h"

QLLBY_REGISTER_COMPONENT(CharactersDemoLocation);

void CharactersDemoLocation::Describe(platform::Fields& f) { f.Field("m_location", m_location); }

void CharactersDemoLocation::InitSceneController(ISceneStarter* sceneStarter) {
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    GamePersisters* registry = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    ZovPersister* app = registry ? registry->GetPersister<ZovPersister>() : nullptr;
    if (app && app->GameSceneName.empty()) app->GameSceneName = UnicodeText::ToLowerAscii(m_location);
}

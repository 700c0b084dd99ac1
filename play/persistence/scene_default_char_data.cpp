/*
 * Add moves both values into a new entry without checking for duplicate ids.
 */
#include "play/persistence/scene_default_char_data.h"

void SceneDefaultCharData::Add(std::string characterId, platform::Json sceneData) {
    m_defaultCharList.push_back(CharacterData{std::move(characterId), std::move(sceneData)});
}

/*
 * Searches the default character lists from the front, by character id or by location name. The
 * first match wins, so list order decides when a character is listed in several locations.
 * AddScene and ClearScene find their entry through GetScene and so ignore ASCII letter case, while
 * CharacterInOtherScene compares names exactly.
 */
#include "play/persistence/zov_character_default_scene_data.h"

#include <algorithm>
#include <utility>

#include "framework/ext/value/unicode_text.h"

namespace {

bool Lists(const SceneDefaultCharData& scene, std::string_view characterId) {
    return std::any_of(scene.m_defaultCharList.begin(), scene.m_defaultCharList.end(),
                       [&](const CharacterData& c) { return c.m_characterID == characterId; });
}

}  // namespace

const platform::Json* ZovCharacterDefaultSceneData::GetSceneData(std::string_view characterId) const {
    for (const SceneDefaultCharData& scene : m_sceneDefaults)
        for (const CharacterData& character : scene.m_defaultCharList)
            if (character.m_characterID == characterId)
                return character.m_sceneData.is_null() ? nullptr : &character.m_sceneData;
    return nullptr;
}

const SceneDefaultCharData* ZovCharacterDefaultSceneData::GetScene(std::string_view sceneName) const {
    for (const SceneDefaultCharData& scene : m_sceneDefaults)
        if (UnicodeText::EqualsIgnoreAsciiCase(scene.m_sceneName, sceneName)) return &scene;
    return nullptr;
}

SceneDefaultCharData* ZovCharacterDefaultSceneData::GetScene(std::string_view sceneName) {
    // Casting const away is sound here because this overload runs only on a non-const object.
    return const_cast<SceneDefaultCharData*>(std::as_const(*this).GetScene(sceneName));
}

SceneDefaultCharData& ZovCharacterDefaultSceneData::AddScene(std::string_view sceneName) {
    // An existing entry keeps its spelling and its characters: adding "kitchen" returns an entry
    // named "Kitchen".
    if (SceneDefaultCharData* found = GetScene(sceneName)) return *found;
    return m_sceneDefaults.emplace_back(std::string(sceneName));
}

void ZovCharacterDefaultSceneData::ClearScene(std::string_view sceneName) {
    if (SceneDefaultCharData* found = GetScene(sceneName)) found->Clear();
}

bool ZovCharacterDefaultSceneData::CharacterInOtherScene(std::string_view characterId, std::string_view currentScene,
                                                         std::string& sceneName) const {
    for (const SceneDefaultCharData& scene : m_sceneDefaults) {
        if (scene.m_sceneName == currentScene) continue;
        if (Lists(scene, characterId)) {
            sceneName = scene.m_sceneName;
            return true;
        }
    }
    // Without this, a name from an earlier call could remain beside a false result.
    sceneName.clear();
    return false;
}

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "play/persistence/scene_default_char_data.h"

// The built-in record of which characters stand where by default, one entry per location. The
// running app only reads placements from it; the other operations serve to author it.
struct ZovCharacterDefaultSceneData {
    std::vector<SceneDefaultCharData> m_sceneDefaults;

    // The placement of the first entry, in list order, that lists the character; null when none
    // does or that entry has no placement.
    const platform::Json* GetSceneData(std::string_view characterId) const;
    // The first entry of that name, ignoring letter case; null when there is none.
    SceneDefaultCharData* GetScene(std::string_view sceneName);
    const SceneDefaultCharData* GetScene(std::string_view sceneName) const;
    // The entry of that name, appended with no characters when missing. The reference lasts
    // until the next entry is added.
    SceneDefaultCharData& AddScene(std::string_view sceneName);
    void ClearScene(std::string_view sceneName);
    // Whether an entry other than the one named exactly `currentScene` lists the character;
    // `sceneName` gets the first such entry's name, or empty text.
    bool CharacterInOtherScene(std::string_view characterId, std::string_view currentScene,
                               std::string& sceneName) const;

    void Describe(platform::Fields& f) { f.Field("m_sceneDefaults", m_sceneDefaults); }
};

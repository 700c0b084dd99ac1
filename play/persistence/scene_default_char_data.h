/*
 * Ties a location's name to its default characters and stores both under their member names, so
 * renaming a stored field changes the data format.
 */
#pragma once
#include <string>
#include <vector>

#include "play/persistence/character_data.h"

// The characters that stand in one location by default.
struct SceneDefaultCharData {
    std::string m_sceneName;
    std::vector<CharacterData> m_defaultCharList;

    SceneDefaultCharData() = default;
    explicit SceneDefaultCharData(std::string sceneName) : m_sceneName(std::move(sceneName)) {}

    void Add(std::string characterId, platform::Json sceneData);
    // Keeps m_sceneName, so the entry can still be found and refilled.
    void Clear() { m_defaultCharList.clear(); }

    void Describe(platform::Fields& f) {
        f.Field("m_sceneName", m_sceneName);
        f.Field("m_defaultCharList", m_defaultCharList);
    }
};

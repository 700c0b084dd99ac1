#pragma once
// The placement is held by value, so this record needs the whole library; only the default
// placements include it.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/fields.h"
#include "play/persistence/json_field_codec.h"

// One character placed in a location by default.
struct CharacterData {
    std::string m_characterID;
    // The placement as authored (location, transforms, parent path, sibling index, activity).
    // The character code owns its form and reads it; here it only travels. Null when absent.
    platform::Json m_sceneData;

    void Describe(platform::Fields& f) {
        f.Field("m_characterID", m_characterID);
        f.Field("m_sceneData", m_sceneData);
    }
};

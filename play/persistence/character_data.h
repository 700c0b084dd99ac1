#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/fields.h"

// A JSON value carried through a record exactly as it was read.
template <>
struct platform::FieldCodec<platform::Json> {
    static void Encode(Fields&, const Json& value, Json& out) { out = value; }
    static bool Decode(Fields&, const Json& j, Json& value, std::string_view) {
        value = j;
        return true;
    }
};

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

#pragma once
#include <string>

#include "characters/character_unit_data.h"
#include "framework/persistence/serializable_dictionary.h"

// Every character's record by character id, in insertion order.
using CharactersData = SerializableDictionary<std::string, CharacterUnitData>;

// The record of the characters file: every character, and the one last chosen for dressing up.
struct CharacterPersisterData {
    CharactersData savedCharacterData;
    std::string activeCharacterID;

    CharacterPersisterData() = default;
    CharacterPersisterData(std::string defaultActiveId, CharactersData defaults) {
        ResetData(std::move(defaultActiveId), std::move(defaults));
    }

    void ResetData(std::string activeId, CharactersData records) {
        activeCharacterID = std::move(activeId);
        savedCharacterData = std::move(records);
    }
    void SaveCharacter(const std::string& id, CharacterUnitData record) { savedCharacterData[id] = std::move(record); }
    void SaveCharacter(CharactersData records) { savedCharacterData = std::move(records); }
    void SetActiveCharacter(std::string id) { activeCharacterID = std::move(id); }

    void Describe(platform::Fields& f) {
        f.Field("savedCharacterData", savedCharacterData);
        f.Field("activeCharacterID", activeCharacterID);
    }
};

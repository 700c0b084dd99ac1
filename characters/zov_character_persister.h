#pragma once
#include <optional>
#include <string>
#include <vector>

#include "characters/character_persister_data.h"
#include "framework/persistence/i_persister.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "play/persistence/i_character_saves.h"

class ZovCharacter;

// Owns "charactersData.txt": every character's saved design, held objects and placement, and
// the active character's id. It writes only when told to (leaving a play scene, dressing up).
class ZovCharacterPersister : public platform::Behaviour, public IPersister, public ICharacterSaves {
    QLLBY_COMPONENT(ZovCharacterPersister)

public:
    static constexpr const char* kDefaultActiveId = "adult1";
    static constexpr const char* kDefaultDesignResource = "JSON/Characters/DefaultCharDesign";
    static constexpr const char* kDefaultSceneResource = "JSON/Characters/DefaultCharacterScene";

    static std::string GetPath();

    void Describe(platform::Fields&) override {}

    // Loads the file; without one the defaults are built and written. A file that is not the
    // record's JSON is kept aside as ".bad" and treated as missing.
    void Init(IDataSerializer* serializer) override;
    void Save(IDataSerializer* serializer) override;
    // The built-in defaults, written at once. Without them the data is left empty and the file
    // untouched: an empty file written over a good one would lose every character.
    void Reset(IDataSerializer* serializer) override;
    void StartPersister(GamePersisters*) override {}

    // The live records: what is changed through them is what the next write stores.
    CharactersData& GetSavedData() { return m_data.savedCharacterData; }
    // A copy the caller may change freely; nothing for an empty or unknown id.
    std::optional<CharacterUnitData> GetUnitDataByID(const std::string& id) const;
    const std::string& GetActiveCharID() const { return m_data.activeCharacterID; }
    // The live record of the active character; null when it has none.
    CharacterUnitData* GetActiveCharData();

    // Each stores and then writes the file.
    void SaveCharacterData(const std::string& id, CharacterUnitData record);
    void SaveAllCharacterData(CharactersData records);
    void SetActiveCharID(const std::string& id);
    // Each character's current record from its view, under its id; then the file is written.
    void SaveListCharactersData(const std::vector<platform::Ref<ZovCharacter>>& characters);
    // The same, for the characters as the play scene lists them.
    void SaveSceneCharacters(const std::vector<platform::Ref<IPlayCharacter>>& characters) override;
    // Throws every change away: the defaults again.
    void FlushSaveData();

private:
    CharacterPersisterData m_data{kDefaultActiveId, {}};
    // Owned by the persister registry, which outlives its persisters.
    IDataSerializer* m_serializer = nullptr;
};

#include "characters/zov_character_persister.h"

#include "characters/zov_character.h"
#include "framework/persistence/i_data_serializer.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/json_record.h"
#include "platform/resources/resources.h"
#include "play/persistence/zov_character_default_scene_data.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(ZovCharacterPersister);

namespace {
constexpr const char* kFileName = "charactersData.txt";

// A built-in record; missing or unreadable gives the defaults, with a warning.
template <class T>
T LoadBuiltIn(IDataSerializer* serializer, const char* resource) {
    auto text = Resources::LoadText(resource);
    if (!text) {
        Log::Warning("character defaults: resource ", resource, " is missing");
        return T{};
    }
    return serializer->LoadJsonText<T>(*text);
}
}  // namespace

std::string ZovCharacterPersister::GetPath() { return FileSystem::Join(FileSystem::PersistentDataPath(), kFileName); }

void ZovCharacterPersister::Init(IDataSerializer* serializer) {
    m_serializer = serializer;
    if (!serializer) {
        Log::Error("ZovCharacterPersister: no serializer; ", kFileName, " not loaded");
        return;
    }
    const std::string path = GetPath();
    const bool present = serializer->Exists(path);
    if (auto loaded = serializer->Load<CharacterPersisterData>(path)) {
        m_data = std::move(*loaded);
        return;
    }
    if (present)
        Log::Error(path, " cannot be read as character data; kept as ", path, ".bad, defaults built");
    else
        Log::Info("Character data doesnt exist, create new");
    Reset(serializer);
}

void ZovCharacterPersister::Reset(IDataSerializer* serializer) {
    if (!serializer) return;
    CharactersData designs = LoadBuiltIn<CharactersData>(serializer, kDefaultDesignResource);
    const auto scenes = LoadBuiltIn<ZovCharacterDefaultSceneData>(serializer, kDefaultSceneResource);
    m_data = CharacterPersisterData(kDefaultActiveId, std::move(designs));
    for (auto& [id, record] : m_data.savedCharacterData) {
        CharacterSceneData placement;
        if (const Json* scene = scenes.GetSceneData(id))
            JsonRecord::FromJsonValue(*scene, placement, kDefaultSceneResource);
        record.SetSceneData(std::move(placement));
    }
    Save(serializer);
}

void ZovCharacterPersister::Save(IDataSerializer* serializer) {
    if (!serializer) {
        Log::Warning("ZovCharacterPersister: no serializer, ", kFileName, " not written");
        return;
    }
    if (!serializer->Save(m_data, GetPath())) Log::Error("ZovCharacterPersister: ", GetPath(), " could not be written");
}

void ZovCharacterPersister::SaveListCharactersData(const std::vector<Ref<ZovCharacter>>& characters) {
    for (const auto& c : characters) {
        ZovCharacter* character = c.Get();
        if (!character) continue;
        // Without a view the character has no record to give; what was saved stays.
        ICharacterView* view = character->View();
        if (!view) continue;
        m_data.SaveCharacter(character->m_charId, view->GetCharacterUnitData());
    }
    Save(m_serializer);
}

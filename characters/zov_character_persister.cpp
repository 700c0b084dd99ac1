/*
 * Keeps the saved character records in memory and writes them together to one file. Init fills
 * m_data from that file, or Reset builds it from two built-in resources, the designs and the
 * placements that go with their ids. The saving methods update m_data first and then write it
 * through m_serializer, so Init has to come first; without a serializer the changes stay in
 * memory. Separately, a reader registered at program start takes held objects straight from the
 * file, without a persister object.
 */
#include "characters/zov_character_persister.h"

#include "characters/zov_character.h"
#include "framework/persistence/i_data_serializer.h"
#include "platform/core/cached_cast.h"
#include "platform/core/file_system.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/json_record.h"
#include "platform/resources/resources.h"

#include <nlohmann/json.hpp>
#include "play/persistence/zov_character_default_scene_data.h"
#include "play/persistence/zov_moveable_object_persister.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(ZovCharacterPersister);

namespace {
constexpr const char* kFileName = "charactersData.txt";

// A built-in record, or nothing (with an error line) when it is missing or not the record's JSON.
template <class T>
std::optional<T> LoadBuiltIn(const char* resource) {
    auto text = Resources::LoadText(resource);
    if (!text) {
        Log::Error("character defaults: resource ", resource, " is missing");
        return std::nullopt;
    }
    // Text that does not parse becomes a null value, so the object test below catches it along
    // with JSON of the wrong kind, and one error covers both.
    const Json j = JsonText::Parse(*text).value_or(Json());
    T out{};
    Fields reader = Fields::Reader(j, Fields::Context{resource, "", ""});
    if (!j.is_object() || !reader.Decode(j, out, "")) {
        Log::Error("character defaults: resource ", resource, " is not valid JSON of its record");
        return std::nullopt;
    }
    return out;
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
    // Asked before the load, because an empty result alone does not tell a first start from an
    // unreadable file, and only the latter is logged as an error.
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
    std::optional<CharactersData> designs = LoadBuiltIn<CharactersData>(kDefaultDesignResource);
    const auto scenes = LoadBuiltIn<ZovCharacterDefaultSceneData>(kDefaultSceneResource);
    // Both resources are required. If either fails, the empty set stays in memory only, so this
    // method does not write it over a file already on disk.
    if (!designs || !scenes) {
        Log::Error("ZovCharacterPersister: no built-in defaults; characters start empty and ", kFileName,
                   " is not written");
        m_data = CharacterPersisterData(kDefaultActiveId, {});
        return;
    }
    m_data = CharacterPersisterData(kDefaultActiveId, std::move(*designs));
    // Each design gets a scene record, even when no placement exists for its id; that one keeps
    // the defaults of CharacterSceneData.
    for (auto& [id, record] : m_data.savedCharacterData) {
        CharacterSceneData placement;
        if (const Json* scene = scenes->GetSceneData(id))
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
    // The whole set is written, not just the record that changed. After a failed write m_data
    // still holds the change, so the next save tries it again.
    if (!serializer->Save(m_data, GetPath())) Log::Error("ZovCharacterPersister: ", GetPath(), " could not be written");
}

void ZovCharacterPersister::SaveListCharactersData(const std::vector<Ref<ZovCharacter>>& characters) {
    // The file is written once after the loop, not per character. Records of characters that are
    // not in the list stay as they were.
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

namespace {
// The held objects of the saved characters that came from another location, for the move list's
// rebuild from older saves.
[[maybe_unused]] const bool kHeldObjectsReader = [] {
    // Runs during static initialisation; the constant exists only to get this call made. The
    // reader loads its own copy of the file, so it needs no initialised persister, but it does not
    // see unsaved changes in m_data.
    ZovMoveableObjectPersister::SetHeldObjectsReader([](IDataSerializer& serializer) {
        ZovMoveableObjectPersister::HeldObjectHomes out;
        if (auto characters = serializer.Load<CharacterPersisterData>(ZovCharacterPersister::GetPath()))
            for (const auto& entry : characters->savedCharacterData)
                for (const CharacterObjectData& slot : entry.second.m_objectsOnChar)
                    for (size_t i = 0; i < slot.m_objectData.size(); ++i) {
                        std::string home = slot.GetOriginScene(i);
                        if (!home.empty()) out.emplace_back(slot.GetObjectName(i), std::move(home));
                    }
        return out;
    });
    return true;
}();
}  // namespace

void ZovCharacterPersister::SaveSceneCharacters(const std::vector<Ref<IPlayCharacter>>& characters) {
    std::vector<Ref<ZovCharacter>> own;
    own.reserve(characters.size());
    // Characters of another class become empty references, which SaveListCharactersData skips.
    for (const auto& c : characters) own.emplace_back(platform::CachedCast<ZovCharacter>(c.Get()));
    SaveListCharactersData(own);
}

std::optional<CharacterUnitData> ZovCharacterPersister::GetUnitDataByID(const std::string& id) const {
    if (id.empty()) return std::nullopt;
    const CharacterUnitData* record = m_data.savedCharacterData.TryGet(id);
    if (!record) return std::nullopt;
    // A copy, so changes to it count only once they are handed back through SaveCharacterData.
    return *record;
}

CharacterUnitData* ZovCharacterPersister::GetActiveCharData() {
    // Points into m_data, unlike GetUnitDataByID: edits take effect at once but reach the file
    // only with the next save. Do not keep the pointer across Init or Reset, which replace the
    // set. Null when the active id has no record.
    return m_data.savedCharacterData.TryGet(m_data.activeCharacterID);
}

void ZovCharacterPersister::SaveCharacterData(const std::string& id, CharacterUnitData record) {
    m_data.SaveCharacter(id, std::move(record));
    Save(m_serializer);
}

void ZovCharacterPersister::SaveAllCharacterData(CharactersData records) {
    m_data.SaveCharacter(std::move(records));
    Save(m_serializer);
}

void ZovCharacterPersister::SetActiveCharID(const std::string& id) {
    m_data.SetActiveCharacter(id);
    Save(m_serializer);
}

// Discards the current records and returns to the built-in defaults; it does not write out pending
// changes.
void ZovCharacterPersister::FlushSaveData() { Reset(m_serializer); }

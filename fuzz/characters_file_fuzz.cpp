// The characters file as the persister loads it at start, from disk: a file that does not read is
// kept aside and the built-in defaults take its place. Whatever it keeps must save and load back
// to the same text, and every record it hands out must answer the held-object questions the
// character slots ask of it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "characters/zov_character_persister.h"
#include "framework/persistence/json_data_serializer.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/file_system.h"

using platform::FileSystem;

namespace {

std::string Folder() {
    std::string dir = (std::filesystem::temp_directory_path() / "qllby-fuzz-chars-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    return dir;
}

std::string Reload(JsonDataSerializer& s) {
    ZovCharacterPersister p;
    p.Init(&s);
    p.Save(&s);
    return FileSystem::ReadAllText(ZovCharacterPersister::GetPath()).value_or("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        fuzz_support::QuietHeadless();
        std::string d = Folder();
        FileSystem::SetPersistentDataPath(d);
        return d;
    }();
    FileSystem::DeleteFilesIn(dir);
    if (!FileSystem::WriteAllText(ZovCharacterPersister::GetPath(), fuzz_support::Text(data, size))) std::abort();

    JsonDataSerializer serializer;
    ZovCharacterPersister persister;
    persister.Init(&serializer);
    for (auto& [id, record] : persister.GetSavedData()) {
        const auto copy = persister.GetUnitDataByID(id);
        if (!id.empty() && !copy) std::abort();
        for (const CharacterObjectData& held : record.m_objectsOnChar)
            for (size_t i = 0; i <= held.m_objectData.size(); ++i) {
                (void)held.GetObjectName(i);
                (void)held.GetTemplatePath(i);
                (void)held.GetOriginScene(i);
                (void)held.GetLocalPosition(i);
            }
    }
    persister.Save(&serializer);
    const std::string saved = FileSystem::ReadAllText(ZovCharacterPersister::GetPath()).value_or("");
    if (saved.empty() || Reload(serializer) != saved) std::abort();
    return 0;
}

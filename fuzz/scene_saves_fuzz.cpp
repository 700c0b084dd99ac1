// The loaders of a location's save file, of the list of objects away from home and of the app
// settings file ("zovdata.txt"). Whatever a record reads must write back and read again to the
// same text; a template path the restore accepts must be one the resources accept as it is; the
// settings loader must leave its values in range.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/persistence/json_data_serializer.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/file_system.h"
#include "platform/resources/resources.h"
#include "play/persistence/game_data_model.h"
#include "play/persistence/moveable_object_data.h"
#include "play/persistence/zov_persister.h"
#include "play/persistence/zov_scene_object_creator.h"

namespace {

template <class T>
T StableRoundTrip(IDataSerializer& s, std::string_view text) {
    const T first = s.LoadJsonText<T>(text);
    const std::string saved = s.ToJson(first, false);
    const T second = s.LoadJsonText<T>(saved);
    if (s.ToJson(second, false) != saved) std::abort();
    return first;
}

void CheckPaths(const ObjectCoreData& record) {
    const std::string& path = record.m_templatePath;
    if (ZovSceneObjectCreator::SafeRelativePath(path) && platform::Resources::CheckPath(path) != path) std::abort();
}

void CheckRecords(const ZovGamePersisterData& data) {
    auto check = [](const ObjectData& root) {
        CheckPaths(root);
        for (const auto& child : root.m_childData)
            if (child) CheckPaths(*child);
    };
    if (data.m_mainData) check(*data.m_mainData);
    for (const auto& record : data.m_moveableObjects)
        if (record) check(*record);
}

void LoadSettings(JsonDataSerializer& serializer, std::string_view text) {
    const std::string path = ZovPersister::GetPath();
    if (!platform::FileSystem::WriteAllText(path, text)) return;
    ZovPersister persister;
    persister.Init(&serializer);
    if (persister.RuntimeObjectCount() < 0) std::abort();
    for (float volume : {persister.BGMVolume(), persister.SoundVolume()})
        if (!(volume >= 0 && volume <= 1)) std::abort();
    platform::FileSystem::DeleteFile(path + ".bad");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready =
        (fuzz_support::QuietHeadless(), platform::FileSystem::SetPersistentDataPath(fuzz_support::DataFolder()), true);
    (void)ready;
    JsonDataSerializer serializer;
    const auto text = fuzz_support::Text(data, size);
    CheckRecords(StableRoundTrip<ZovGamePersisterData>(serializer, text));
    StableRoundTrip<MoveableObjectData>(serializer, text);
    LoadSettings(serializer, text);
    return 0;
}

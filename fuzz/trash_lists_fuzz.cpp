// The loaders of the moved-objects list ("moveableList.json") and the trash list
// ("trashlist.json") as their persisters run them from the data folder. The moved list never
// holds a name twice, the trash list never an entry without a name, and what either writes reads
// back to the same list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/persistence/json_data_serializer.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/file_system.h"
#include "play/persistence/zov_moveable_object_persister.h"
#include "play/persistence/zov_trash_persister.h"

namespace {

void LoadMoved(JsonDataSerializer& serializer, std::string_view text) {
    const std::string path = ZovMoveableObjectPersister::GetPath();
    if (!platform::FileSystem::WriteAllText(path, text)) return;
    ZovMoveableObjectPersister first;
    first.Init(&serializer);
    const auto& names = first.GetData().m_movedList;
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            if (names[i] == names[j]) std::abort();
    first.Save(&serializer);
    ZovMoveableObjectPersister second;
    second.Init(&serializer);
    if (second.GetData().m_movedList != names) std::abort();
    // An unreadable file is moved aside; the folder must not fill up across runs.
    for (const std::string& f : platform::FileSystem::ListFiles(fuzz_support::DataFolder(), "moveableList.json.*"))
        platform::FileSystem::DeleteFile(platform::FileSystem::Join(fuzz_support::DataFolder(), f));
}

void LoadTrash(JsonDataSerializer& serializer, std::string_view text) {
    const std::string path = ZovTrashPersister::GetPath();
    if (!platform::FileSystem::WriteAllText(path, text)) return;
    ZovTrashPersister first;
    first.Init(&serializer);
    first.LoadTrash();  // no play scene: only the list is read
    for (const TrashItemData& e : first.PastTrash())
        if (e.m_itemName.empty()) std::abort();
    first.SaveTrash();
    ZovTrashPersister second;
    second.Init(&serializer);
    second.LoadTrashList();
    const auto& a = first.PastTrash();
    const auto& b = second.PastTrash();
    if (a.size() != b.size()) std::abort();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].m_itemName != b[i].m_itemName || a[i].m_relatedItem != b[i].m_relatedItem) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready =
        (fuzz_support::QuietHeadless(), platform::FileSystem::SetPersistentDataPath(fuzz_support::DataFolder()), true);
    (void)ready;
    JsonDataSerializer serializer;
    const auto text = fuzz_support::Text(data, size);
    LoadMoved(serializer, text);
    LoadTrash(serializer, text);
    return 0;
}

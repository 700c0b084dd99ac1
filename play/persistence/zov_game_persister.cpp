/*
 * Holds the data of the current location and moves it between memory, its save file and the
 * default layout in the resources. SetScene comes first, since it sets the name that the paths are
 * built from and makes the saver that walks the live nodes. LoadProgress or LoadDefault then fills
 * m_data, and Save rebuilds it from the walk before writing. Records kept as unbuilt are put back
 * into each save until another location is set, other data is loaded or the data is flushed.
 */
#include "play/persistence/zov_game_persister.h"

#include "framework/persistence/i_data_serializer.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/content/constants.h"

using platform::FileSystem;
using platform::Log;

QLLBY_REGISTER_COMPONENT(ZovGamePersister);

// Shared by all persisters and read directly by ObjectProgressSaver. Empty means no location:
// GetPath is then empty and Save does nothing.
std::string ZovGamePersister::m_sceneName;

namespace {

std::string SaveFolder() { return FileSystem::Join(FileSystem::PersistentDataPath(), Constants::SceneDataFolderName); }

// The name becomes a file name and a resource folder name: one plain segment only.
bool SafeLocationName(const std::string& name) {
    // An empty name passes without an error, as it stands for having no location.
    if (name.empty() || FileSystem::IsSafeName(name)) return true;
    Log::Error("ZovGamePersister: location name \"", name, "\" would leave its folder; no location is saved or loaded");
    return false;
}

}  // namespace

ZovGamePersister::ZovGamePersister() = default;
ZovGamePersister::~ZovGamePersister() = default;

void ZovGamePersister::Init(IDataSerializer* serializer) {
    m_serializer = serializer;
    const std::string folder = SaveFolder();
    if (!FileSystem::DirectoryExists(folder) && !FileSystem::CreateDirectory(folder))
        Log::Warning("ZovGamePersister: cannot create ", folder);
}

std::string ZovGamePersister::GetPath() {
    if (m_sceneName.empty()) return {};
    // A name that cannot be joined safely gives an empty path, which LoadProgress treats as
    // nothing to load.
    return FileSystem::SafeJoin(SaveFolder(), m_sceneName + ".json").value_or(std::string());
}

void ZovGamePersister::SetScene(const std::string& sceneName, platform::Node* gameContent,
                                platform::Node* gameplayGroup, platform::Node* camMover) {
    m_sceneName = SafeLocationName(sceneName) ? sceneName : std::string();
    m_objectProgressSaver = std::make_unique<ObjectProgressSaver>(gameContent, gameplayGroup, camMover, this);
    // The kept records belong to the location being left and must not be saved into the new one.
    ForgetUnbuilt();
}

void ZovGamePersister::SetScene(const std::string& sceneName) {
    m_sceneName = SafeLocationName(sceneName) ? sceneName : std::string();
    m_objectProgressSaver = std::make_unique<ObjectProgressSaver>(this);
    ForgetUnbuilt();
}

void ZovGamePersister::SetGamecontroller(ZovGameController* controller) { m_gameController = controller; }

void ZovGamePersister::Save(IDataSerializer* serializer) {
    if (m_sceneName.empty() || !serializer) return;
    m_data.emplace();
    // The walk appends to the movable list, so it has to start from empty data.
    m_data->ResetData();
    // If the walk fails, the file on disk is left as it was, but the data in memory has already
    // been reset.
    if (!m_objectProgressSaver || !m_objectProgressSaver->GetSceneStructure(false)) return;
    // A kept main record replaces the one just walked, whereas kept movable records are added
    // after the live ones.
    if (m_unbuiltMain) m_data->m_mainData = m_unbuiltMain;
    for (const auto& record : m_unbuilt) m_data->m_moveableObjects.push_back(record);
    serializer->Save(*m_data, GetPath());
}

bool ZovGamePersister::LoadProgress(bool) {
    ForgetUnbuilt();
    // Dropped before reading, so a failed load leaves no data from an earlier location.
    m_data.reset();
    const std::string path = GetPath();
    if (m_serializer && !path.empty())
        if (auto loaded = m_serializer->Load<ZovGamePersisterData>(path)) m_data = std::move(*loaded);
    Log::Info("load progess result  = ", m_data ? "True" : "False");
    return m_data.has_value();
}

void ZovGamePersister::LoadDefault(bool copyToProgressData) {
    Log::Info("scene data : ", m_sceneName, " doesnt exist, copy from resources!");
    std::optional<std::string> text;
    if (!m_sceneName.empty())
        text = platform::Resources::LoadText(std::string(Constants::ResourceSceneData) + m_sceneName);
    // Returns before anything is changed, so a missing layout leaves both the data and the kept
    // records as they were.
    if (!text) {
        Log::Info("resource scene data : ", m_sceneName, " doesnt exist!");
        return;
    }
    ForgetUnbuilt();
    // The text is copied as it was read, before parsing. A failed copy is only logged, and the
    // layout is still loaded into memory.
    if (copyToProgressData && !FileSystem::WriteAllText(GetPath(), *text, true))
        Log::Warning("ZovGamePersister: the default layout of ", m_sceneName, " was not copied to ", GetPath());
    if (m_serializer) m_data = m_serializer->LoadJsonText<ZovGamePersisterData>(*text);
}

std::shared_ptr<ObjectData> ZovGamePersister::GetGameplayGroup() const { return m_data ? m_data->m_mainData : nullptr; }

void ZovGamePersister::SetGameplayGroup(std::shared_ptr<ObjectData> record) {
    if (!m_data) m_data.emplace();
    m_data->m_mainData = std::move(record);
}

Vector2Data ZovGamePersister::GetCamMover() const { return m_data ? m_data->m_tapSize : Vector2Data{}; }

void ZovGamePersister::SetCamMover(float x, float y) {
    if (!m_data) m_data.emplace();
    m_data->m_tapSize = {x, y};
}

std::vector<std::shared_ptr<ObjectData>>& ZovGamePersister::GetMoveableObjs() {
    // Creates the data if there is none, so that a reference can be returned. It must not be used
    // after the data is reset or loaded anew.
    if (!m_data) m_data.emplace();
    return m_data->m_moveableObjects;
}

void ZovGamePersister::AddMoveableData(std::shared_ptr<ObjectData> record) {
    if (record) GetMoveableObjs().push_back(std::move(record));
}

void ZovGamePersister::ReInitGameplayGroupObj(platform::Node* node) {
    if (m_objectProgressSaver) m_objectProgressSaver->ReInitGameplayGroupObj(node);
}

void ZovGamePersister::FlushSaveObjects() {
    // Empties the data but keeps it present, unlike FlushSaveData, which drops it and also deletes
    // the files in the save folder.
    if (m_data) m_data->ResetData();
    ForgetUnbuilt();
}

void ZovGamePersister::FlushSaveData() {
    // Neither the last loaded location nor the records kept for it may be written back later.
    m_data.reset();
    ForgetUnbuilt();
    const std::string folder = SaveFolder();
    if (FileSystem::DirectoryExists(folder)) FileSystem::DeleteFilesIn(folder);
}

void ZovGamePersister::KeepUnbuilt(std::shared_ptr<ObjectData> record) {
    // Compares pointers, not contents: the same record is kept once, but two equal records are
    // both kept.
    if (record && std::find(m_unbuilt.begin(), m_unbuilt.end(), record) == m_unbuilt.end())
        m_unbuilt.push_back(std::move(record));
}

void ZovGamePersister::KeepUnbuiltMain(std::shared_ptr<ObjectData> record) { m_unbuiltMain = std::move(record); }

void ZovGamePersister::ForgetUnbuilt() {
    m_unbuilt.clear();
    m_unbuiltMain = nullptr;
}

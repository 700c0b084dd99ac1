/*
 * Loads the list of moved object names from its file, or rebuilds it from the location saves and
 * from a reader that other code registers. Init has to run first, because it stores the serializer
 * the rebuild works with. After that, Add and Remove change the list in memory only, and it
 * reaches the disk through Save or Reset.
 */
#include "play/persistence/zov_moveable_object_persister.h"

#include "framework/ext/value/unicode_text.h"
#include "framework/persistence/i_data_serializer.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "play/content/constants.h"
#include "play/persistence/game_data_model.h"

using platform::FileSystem;
using platform::Log;

QLLBY_REGISTER_COMPONENT(ZovMoveableObjectPersister);

// A function-local static is built on first use, so a reader can be registered from another source
// file's static initialisation, whatever order those run in.
ZovMoveableObjectPersister::HeldObjectsReader& ZovMoveableObjectPersister::HeldObjects() {
    static HeldObjectsReader reader;
    return reader;
}

void ZovMoveableObjectPersister::SetHeldObjectsReader(HeldObjectsReader reader) { HeldObjects() = std::move(reader); }

std::string ZovMoveableObjectPersister::GetPath() {
    return FileSystem::Join(FileSystem::PersistentDataPath(), kFileName);
}

void ZovMoveableObjectPersister::Init(IDataSerializer* serializer) {
    Log::Info("Init Moveable Object Persister");
    m_serializer = serializer;
    if (!serializer) return;
    if (serializer->Exists(GetPath())) {
        if (auto loaded = serializer->Load<MoveableObjectData>(GetPath())) {
            m_data = std::move(*loaded);
            // A hand-edited file may repeat names; the list never does.
            MoveableObjectData unique;
            for (const std::string& name : m_data.m_movedList) unique.Add(name);
            m_data = std::move(unique);
            return;
        }
        // Unreadable: keep the file aside rather than overwrite what might still be recovered.
        Log::Warning(GetPath(), " could not be read; rebuilding the list from the location saves");
        FileSystem::MoveAside(GetPath());
    }
    // Reached with no file and with an unreadable one. The list starts empty because the migration
    // only adds to it.
    m_data = MoveableObjectData{};
    MigrateFromOldSaveData();
}

void ZovMoveableObjectPersister::MigrateFromOldSaveData() {
    const std::string folder = FileSystem::Join(FileSystem::PersistentDataPath(), Constants::SceneDataFolderName);
    if (FileSystem::DirectoryExists(folder))
        for (const std::string& file : FileSystem::ListFiles(folder, "*.json")) {
            std::string location = file.substr(file.find_last_of('/') + 1);
            // Cuts the five characters of ".json", which the file pattern guarantees: "attic.json"
            // has 10 characters and leaves "attic".
            location = location.substr(0, location.size() - 5);
            auto data = m_serializer->Load<ZovGamePersisterData>(FileSystem::Join(folder, location + ".json"));
            if (!data) continue;
            for (const auto& record : data->m_moveableObjects) {
                if (!record || record->m_originalScene.empty()) continue;
                // The comparison ignores ASCII case, so a record with home "Attic" in attic.json
                // counts as being at home.
                if (UnicodeText::ToLowerAscii(record->m_originalScene) == UnicodeText::ToLowerAscii(location)) continue;
                Log::Info("Migrate Object ", record->m_objectName, " Originated from ", record->m_originalScene,
                          " but in ", location);
                m_data.Add(record->m_objectName);
            }
        }
    if (const HeldObjectsReader& held = HeldObjects())
        for (const auto& [name, home] : held(*m_serializer)) {
            Log::Info("Migrate Object Hold ", name, " Originated from ", home);
            m_data.Add(name);
        }
    // Written even when nothing was found, so that the next Init finds a file and does not scan
    // the old saves again.
    Save(m_serializer);
}

void ZovMoveableObjectPersister::Save(IDataSerializer* serializer) {
    if (!serializer) {
        Log::Warning("ZovMoveableObjectPersister: no serializer, ", kFileName, " not written");
        return;
    }
    if (!serializer->Save(m_data, GetPath())) Log::Error("ZovMoveableObjectPersister: ", GetPath(), " could not be written");
}

void ZovMoveableObjectPersister::Reset(IDataSerializer* serializer) {
    m_data.Clear();
    Save(serializer);
}

// The node's current name is the key, so an object renamed between Add and Remove would leave its
// old name in the list.
void ZovMoveableObjectPersister::Add(ZovObject* object) {
    if (object) AddName(object->node()->name());
}

void ZovMoveableObjectPersister::Remove(ZovObject* object) {
    if (object) RemoveName(object->node()->name());
}

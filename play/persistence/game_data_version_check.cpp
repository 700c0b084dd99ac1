/*
 * Compares a location's default movable objects with what the player's files know and puts the
 * unaccounted ones on the trash list. StartSystem must run first to fetch the four persisters;
 * VersionCheck gives up quietly if one is absent. It takes the current location from the app
 * persister, reads the defaults, save and trash files, and looks for each default name in the
 * save, then the trash, then the moved-objects list. The trash list is changed only if some name
 * was found in none of them.
 */
#include "play/persistence/game_data_version_check.h"

#include <algorithm>

#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "framework/persistence/i_data_serializer.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "play/content/constants.h"
#include "play/persistence/zov_game_persister.h"
#include "play/persistence/zov_moveable_object_persister.h"
#include "play/persistence/zov_persister.h"
#include "play/persistence/zov_trash_persister.h"

using platform::FileSystem;
using platform::Log;

QLLBY_REGISTER_COMPONENT(GameDataVersionCheck);

void GameDataVersionCheck::StartSystem(RuvoEngine* engine) {
    GamePersisters* registry = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    m_zovPersister = registry ? registry->GetPersister<ZovPersister>() : nullptr;
    m_zovGamePersister = registry ? registry->GetPersister<ZovGamePersister>() : nullptr;
    m_trashPersister = registry ? registry->GetPersister<ZovTrashPersister>() : nullptr;
    m_moveableObjectPersister = registry ? registry->GetPersister<ZovMoveableObjectPersister>() : nullptr;
    if (!m_zovPersister || !m_zovGamePersister || !m_trashPersister || !m_moveableObjectPersister)
        Log::Warning("GameDataVersionCheck: a persister it needs is not registered; default objects are not checked");
}

void GameDataVersionCheck::VersionCheck() {
    ZovPersister* app = m_zovPersister.Get();
    ZovGamePersister* locations = m_zovGamePersister.Get();
    ZovTrashPersister* trash = m_trashPersister.Get();
    ZovMoveableObjectPersister* moved = m_moveableObjectPersister.Get();
    if (!app || !locations || !trash || !moved) return;
    const std::string location = app->GameSceneName;
    if (location.empty() ||
        std::find(m_sceneChecked.begin(), m_sceneChecked.end(), location) != m_sceneChecked.end())
        return;
    // Recorded before any file is read, so a location whose files fail to load is not tried again
    // until Init clears the list.
    m_sceneChecked.push_back(location);
    IDataSerializer* serializer = locations->Serializer();
    auto defaults = ZovTrashPersister::LoadDefaultSceneData(location, serializer);
    // The location name becomes part of a file path below, so a name that fails the check ends the
    // work here.
    if (!defaults || !FileSystem::IsSafeName(location)) return;
    const std::string savePath = FileSystem::Join(
        FileSystem::PersistentDataPath(), std::string(Constants::SceneDataFolderName) + location + ".json");
    // Read straight from disk into a local record; the location persister supplies only the
    // serializer.
    auto save = serializer->Load<ZovGamePersisterData>(savePath);
    // Without a save there is nothing the defaults could be missing from.
    if (!save) return;
    auto trashFile = serializer->Load<ZovTrashPersisterData>(ZovTrashPersister::GetPath());
    // No readable trash file counts as an empty list, so the check still goes on.
    const ZovTrashPersisterData trashList = trashFile ? *trashFile : ZovTrashPersisterData{};

    std::vector<std::string> missing;
    for (const auto& record : defaults->m_moveableObjects) {
        if (!record) continue;
        const std::string& name = record->m_objectName;
        // Objects are matched by exact name among the save's movable roots; names of child records
        // do not count.
        const bool saved = std::any_of(save->m_moveableObjects.begin(), save->m_moveableObjects.end(),
                                       [&](const auto& r) { return r && r->m_objectName == name; });
        if (saved)
            Log::Info("--->>", name, " found in save game");
        else if (trashList.HasItem(name))
            Log::Info("--->>", name, " found in trash");
        else if (moved->HasName(name))
            Log::Info("--->>", name, " is hold by character or found in other scene");
        else
            missing.push_back(name);
    }
    if (missing.empty()) return;
    // The order matters: the list is loaded before names are added, and saved once after the last
    // of them.
    trash->LoadTrashList();
    for (const std::string& name : missing) trash->AddTrashedName(name);
    trash->SaveTrash();
}

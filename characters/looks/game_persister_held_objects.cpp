/*
 * Passes the character slots' questions on to the progress saver of the game persister and turns
 * its records into JSON. The saver is fetched anew on each call, so a missing persister or saver
 * gives an empty path or list instead of a failure.
 */
#include "characters/looks/game_persister_held_objects.h"

#include <nlohmann/json.hpp>

#include "platform/data/fields.h"
#include "play/persistence/object_progress_saver.h"
#include "play/persistence/zov_game_persister.h"

GamePersisterHeldObjects::GamePersisterHeldObjects(ZovGamePersister* persister)
    : platform::Object("GamePersisterHeldObjects"), m_persister(persister) {}

std::string GamePersisterHeldObjects::GetParentPath(ZovObject* object) {
    ZovGamePersister* persister = m_persister.Get();
    ObjectProgressSaver* saver = persister ? persister->GetObjectProgressSaver() : nullptr;
    return saver ? saver->GetParentPath(object) : std::string();
}

std::vector<platform::Json> GamePersisterHeldObjects::GetObjectHeldData(ZovObject* object, bool isEditorSave) {
    std::vector<platform::Json> out;
    ZovGamePersister* persister = m_persister.Get();
    ObjectProgressSaver* saver = persister ? persister->GetObjectProgressSaver() : nullptr;
    if (!saver) return out;
    for (const auto& record : saver->GetObjectHeldData(object, isEditorSave)) {
        // Null records are left out, so the result can be shorter than the saver's list.
        if (!record) continue;
        platform::Json j;
        platform::Fields writer = platform::Fields::Writer(j);
        // Each record is written into its own JSON value, which is then moved into the result.
        writer.EncodeTo(*record, j);
        out.push_back(std::move(j));
    }
    return out;
}

#pragma once
#include <string>
#include <vector>

#include "play/persistence/i_game_data_version_check.h"
#include "platform/core/behaviour.h"

class ZovGamePersister;
class ZovMoveableObjectPersister;
class ZovPersister;
class ZovTrashPersister;

// Once per location in each run, before the location loads: a default movable object that its
// save, the trash list and the moved-objects list all lack is put on the trash list, so that the
// trash restore brings it back (a save made before the object was added to the layout).
class GameDataVersionCheck : public platform::Behaviour, public IGameDataVersionCheck {
    QLLBY_COMPONENT(GameDataVersionCheck)

public:
    void Describe(platform::Fields&) override {}

    void Init() override { m_sceneChecked.clear(); }
    void StartSystem(RuvoEngine* engine) override;
    void VersionCheck() override;

    const std::vector<std::string>& SceneChecked() const { return m_sceneChecked; }

private:
    std::vector<std::string> m_sceneChecked;
    platform::Ref<ZovPersister> m_zovPersister;
    platform::Ref<ZovGamePersister> m_zovGamePersister;
    platform::Ref<ZovTrashPersister> m_trashPersister;
    platform::Ref<ZovMoveableObjectPersister> m_moveableObjectPersister;
};

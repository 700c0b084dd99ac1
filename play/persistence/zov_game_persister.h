#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/persistence/i_persister.h"
#include "platform/core/behaviour.h"
#include "play/engine/controllers/i_location_progress_persister.h"
#include "play/persistence/game_data_model.h"
#include "play/persistence/object_progress_saver.h"

// Owns the save file of the current location: "SceneData/<location>.json" in the persistent data
// folder. It loads it when a play scene starts, falls back to the location's built-in layout on a
// first visit, and writes it when the play scene is left.
class ZovGamePersister : public platform::Behaviour, public IPersister, public ILocationProgressPersister {
    QLLBY_COMPONENT(ZovGamePersister)

public:
    ZovGamePersister();
    ~ZovGamePersister() override;

    void Describe(platform::Fields&) override {}

    void Init(IDataSerializer* serializer) override;
    void Save(IDataSerializer* serializer) override;
    void Reset(IDataSerializer*) override {}
    void StartPersister(GamePersisters*) override {}

    // The save path of the current location; empty when there is none.
    static std::string GetPath();
    // A name that would leave the save folder (or the layout and template folders) is refused:
    // logged, and the current location becomes none.
    void SetScene(const std::string& sceneName, platform::Node* gameContent, platform::Node* gameplayGroup,
                  platform::Node* camMover) override;
    void SetScene(const std::string& sceneName);
    void SetGamecontroller(ZovGameController* controller) override;
    ZovGameController* GameController() const { return m_gameController.Get(); }

    bool LoadProgress(bool isEditor) override;
    void LoadDefault(bool copyToProgressData) override;

    ObjectProgressSaver* GetObjectProgressSaver() const { return m_objectProgressSaver.get(); }
    IDataSerializer* Serializer() const { return m_serializer; }
    // Null before the first load, or when the file had nothing readable.
    ZovGamePersisterData* Data() { return m_data ? &*m_data : nullptr; }

    std::shared_ptr<ObjectData> GetGameplayGroup() const;
    void SetGameplayGroup(std::shared_ptr<ObjectData> record);
    Vector2Data GetCamMover() const;
    void SetCamMover(float x, float y);
    // The live list (the restore appends to it); empty when there is no data.
    std::vector<std::shared_ptr<ObjectData>>& GetMoveableObjs();
    void AddMoveableData(std::shared_ptr<ObjectData> record);
    void ReInitGameplayGroupObj(platform::Node* node);
    void FlushSaveObjects();
    // Deletes every file of the save folder and forgets the loaded location (the player's reset
    // of all data).
    void FlushSaveData();

    // Records the restore could not build (template missing, refused or not downloaded). They are
    // written back unchanged by every save of this location until a new load, so a missing pack
    // or a renamed template never loses an object for good.
    void KeepUnbuilt(std::shared_ptr<ObjectData> record);
    // The same for the gameplay group's own record, written back in place of the walked group.
    void KeepUnbuiltMain(std::shared_ptr<ObjectData> record);
    const std::vector<std::shared_ptr<ObjectData>>& UnbuiltRecords() const { return m_unbuilt; }

    // The location being built or saved, for the whole app (shared by every instance).
    static std::string m_sceneName;

private:
    void ForgetUnbuilt();

    IDataSerializer* m_serializer = nullptr;  // owned by the registry, which outlives its persisters
    std::optional<ZovGamePersisterData> m_data;
    std::unique_ptr<ObjectProgressSaver> m_objectProgressSaver;
    platform::Ref<ZovGameController> m_gameController;
    std::vector<std::shared_ptr<ObjectData>> m_unbuilt;
    std::shared_ptr<ObjectData> m_unbuiltMain;
};

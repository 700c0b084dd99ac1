#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "play/persistence/location_templates.h"
#include "play/persistence/i_object_trash_list.h"
#include "framework/persistence/i_persister.h"
#include "platform/core/behaviour.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/controllers/i_trash_list_persister.h"
#include "play/persistence/game_data_model.h"
#include "play/persistence/zov_trash_persister_data.h"

class ZovGameController;
class ZovMoveableObjectPersister;
class ZovObject;
class ZovSceneObjectCreator;

// Keeps the trash list ("trashlist.json"): thrown-away objects with a home location. When their
// home is next built, each one its built-in layout holds comes back; an object turned into others
// only once all of those were thrown away too.
class ZovTrashPersister : public platform::Behaviour,
                          public IPersister,
                          public ITrashListPersister,
                          public IObjectTrashList {
    QLLBY_COMPONENT(ZovTrashPersister)

public:
    static constexpr const char* kFileName = "trashlist.json";
    static std::string GetPath();

    void Describe(platform::Fields&) override {}

    void Init(IDataSerializer* serializer) override;
    void StartPersister(GamePersisters* persisters) override;
    void Reset(IDataSerializer*) override {}
    // Edits the moved-objects list, which the registry writes after this.
    void Save(IDataSerializer* serializer) override;
    void SaveTrash() { Save(m_serializer); }

    void SetGameController(ZovGameController* controller) override;
    // Reads the list and, in a play scene, brings back the current location's objects.
    void LoadTrash() override;
    // Only the list: no objects are brought back.
    void LoadTrashList();

    void AddTrashedObject(ZovObject* object) override;
    void RemoveTrashedObject(ZovObject* object) override;
    void AddTrashedName(const std::string& name);
    void RemoveTrashedName(const std::string& name);
    void FlushSaveData();
    static std::optional<ZovGamePersisterData> LoadDefaultSceneData(const std::string& location,
                                                                    IDataSerializer* serializer);

    const std::vector<TrashItemData>& PastTrash() const { return m_pastTrash; }

private:
    bool SetTrashedObjectToWorld(const ObjectData& restored, std::vector<platform::Node*>& parentCheck,
                                 platform::Node* gameplayGroup);
    void DeleteRelatedItems(const std::string& name);
    bool HasEntry(const std::string& name) const;

    IDataSerializer* m_serializer = nullptr;  // owned by the registry, which outlives its persisters
    std::vector<TrashItemData> m_pastTrash;
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<ZovSceneObjectCreator> m_sceneObjectCreator;
    platform::Ref<ZovMoveableObjectPersister> m_moveableObjectPersister;
    // Held only when content packs are in use: location templates then come from the packs.
    LocationTemplates m_templates;
    platform::Ref<platform::Component> m_surface;
    platform::Ref<platform::BoxCollider2D> m_surfaceCollider;
};

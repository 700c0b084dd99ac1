#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "play/persistence/location_templates.h"
#include "platform/core/behaviour.h"
#include "platform/data/template.h"
#include "play/engine/controllers/i_location_object_creator.h"
#include "play/persistence/game_data_model.h"
#include "play/physics/colliders/zov_surface_part.h"

class ZovGamePersister;
class ZovObject;

// Rebuilds a location from its save records: the saved gameplay group replaces the authored one,
// every movable object is created from its template under its saved parent at its saved position,
// and once the play objects are set up the saved scale, rotation and component states follow.
class ZovSceneObjectCreator : public platform::Behaviour, public ILocationObjectCreator {
    QLLBY_COMPONENT(ZovSceneObjectCreator)

public:
    // Records (by identity) and the nodes built for them, in the order queued.
    using DataMapping = std::vector<std::pair<std::shared_ptr<ObjectCoreData>, platform::Ref<platform::Node>>>;

    void Describe(platform::Fields&) override {}

    void CreateObjects(const std::string& sceneName, ILocationProgressPersister* persister, platform::Node* gameContent,
                       platform::Node* gameplayGroup, platform::Node* mainCamMover) override;
    // The location's ground: of the bottom-border surface parts that are not water, the one
    // nearest the middle (world x = 0); the first found on a tie. Null when there is none.
    ZovSurfacePart* GetSurface(platform::Node* gameplayGroup) override;
    void SetScaleAndRotationLoadedObject() override;
    void ComponentsLoad() override;

    void QueueTransformData(platform::Node* node, std::shared_ptr<ObjectCoreData> record,
                            DataMapping* mapping = nullptr);
    void LoadChildAsset(const ObjectData& record, platform::Node* root, DataMapping* mapping = nullptr);
    platform::Node* FindParent(const std::string& parentPath, const std::vector<platform::Node*>& parentCheck,
                               platform::Node* defaultParent) const;
    void SetNameAndPositionLoadedObject(DataMapping* mapping = nullptr);
    void SetScaleAndRotationLoadedObject(DataMapping* mapping);
    void AddDataMappingToMainDataMapping(const DataMapping& mapping);
    void AddMoveableData(std::shared_ptr<ObjectData> record);
    static void SetupCamMoverTapArea(platform::Node* camMover, const Vector2Data& size);

    // The node a "/"-joined path names below root (root itself for an empty path); empty
    // segments add no level. Null when a segment is missing.
    static platform::Node* FindPath(platform::Node* root, std::string_view path);
    // A template path or location read from a save must stay inside its resource folder.
    static bool SafeRelativePath(std::string_view path);

    const DataMapping* MainMapping() const { return m_transDataMapping ? &*m_transDataMapping : nullptr; }
    std::string m_sceneName;

private:
    platform::Node* LoadGameplayWorld(const std::shared_ptr<ObjectData>& data, platform::Node* parent,
                                      platform::Node* mainCamMover);
    std::vector<platform::Node*> LoadMoveableTemplates(platform::Node* group,
                                                       std::vector<std::pair<platform::Node*, std::string>>& pending);
    void ParentLayout(const std::vector<std::pair<platform::Node*, std::string>>& pending,
                      const std::vector<platform::Node*>& created, platform::Node* group);
    void SetNavigationGroup(platform::Node* gameContent);
    // Null when the record's template cannot be found or its path is refused (logged).
    std::shared_ptr<platform::Template> TemplateOf(const ObjectCoreData& record) const;
    std::shared_ptr<platform::Template> SharedTemplate(const std::string& templatePath) const;
    // From the location's content pack in content-pack mode, else from the resources; a group of
    // the location being built is keyed by its lower-cased name.
    std::shared_ptr<platform::Template> LocationTemplate(const std::string& location, const std::string& name,
                                                         bool groupOfThisLocation = false) const;
    void ApplyComponentData(ZovObject* owner, platform::Node* node, const ObjectCoreData& record) const;
    DataMapping& Mapping(DataMapping* mapping);
    // Appends the pair unless the record is mapped already.
    void AddToMapping(DataMapping& target, std::shared_ptr<ObjectCoreData> record, platform::Node* node);
    // The node mapped to a record in the main mapping, or null.
    platform::Node* MainNodeOf(const ObjectCoreData* record) const;

    platform::Ref<ZovGamePersister> m_gamePersister;
    LocationTemplates m_templates;
    std::optional<DataMapping> m_transDataMapping = DataMapping{};
    // Beside the main mapping: each record's place in it, so that neither "mapped once" nor the
    // lookups of the component states walk a location's thousands of records.
    std::unordered_map<const ObjectCoreData*, size_t> m_mainIndex;
    // Where the mapping goes once it has been dropped: queued pairs are then ignored.
    DataMapping m_dropped;
};

#pragma once
#include <memory>

#include "characters/looks/i_held_object_creator.h"
#include "platform/core/object.h"
#include "play/persistence/zov_scene_object_creator.h"

// The scene object creator's rebuild steps for one re-created held object at a time: the JSON
// record becomes the location's record type, and its nodes are mapped in a scratch mapping of
// the creator's own kind, started afresh with every object.
class SceneCreatorHeldObjects : public platform::Object, public IHeldObjectCreator {
public:
    explicit SceneCreatorHeldObjects(ZovSceneObjectCreator* creator);

    void QueueTransformData(platform::Node* node, const platform::Json& record, HeldObjectMapping& mapping) override;
    void LoadChildAsset(const platform::Json& record, platform::Node* root, HeldObjectMapping& mapping) override;
    void SetNameAndPositionLoadedObject(HeldObjectMapping& mapping) override;
    void AddDataMappingToMainDataMapping(const HeldObjectMapping& mapping) override;
    void AddMoveableData(const platform::Json& record) override;

private:
    platform::Ref<ZovSceneObjectCreator> m_creator;
    std::shared_ptr<ObjectData> m_current;
    ZovSceneObjectCreator::DataMapping m_mapping;
};

/*
 * Runs the rebuild steps of one held object on the scene creator, translating its JSON record into
 * ObjectData. QueueTransformData must come first for each object: it resets the record and mapping
 * that the later steps use in place of their own arguments. Without a creator, those steps do
 * nothing.
 */
#include "characters/looks/scene_creator_held_objects.h"

#include <nlohmann/json.hpp>

#include "platform/core/node.h"
#include "platform/data/json_record.h"

SceneCreatorHeldObjects::SceneCreatorHeldObjects(ZovSceneObjectCreator* creator)
    : platform::Object("SceneCreatorHeldObjects"), m_creator(creator) {}

void SceneCreatorHeldObjects::QueueTransformData(platform::Node* node, const platform::Json& record,
                                                 HeldObjectMapping& mapping) {
    m_mapping.clear();
    // A new record each time, so one already shared with the creator is not overwritten by the
    // next object.
    m_current = std::make_shared<ObjectData>();
    platform::JsonRecord::FromJsonValue(record, *m_current, "held object");
    // The caller's mapping gets the raw JSON and node, while the creator fills the private one.
    mapping.emplace_back(record, node);
    if (ZovSceneObjectCreator* creator = m_creator.Get()) creator->QueueTransformData(node, m_current, &m_mapping);
}

void SceneCreatorHeldObjects::LoadChildAsset(const platform::Json&, platform::Node* root, HeldObjectMapping&) {
    // Also skipped when no record has been queued yet.
    if (ZovSceneObjectCreator* creator = m_creator.Get(); creator && m_current)
        creator->LoadChildAsset(*m_current, root, &m_mapping);
}

void SceneCreatorHeldObjects::SetNameAndPositionLoadedObject(HeldObjectMapping&) {
    if (ZovSceneObjectCreator* creator = m_creator.Get()) creator->SetNameAndPositionLoadedObject(&m_mapping);
}

void SceneCreatorHeldObjects::AddDataMappingToMainDataMapping(const HeldObjectMapping&) {
    if (ZovSceneObjectCreator* creator = m_creator.Get()) creator->AddDataMappingToMainDataMapping(m_mapping);
}

void SceneCreatorHeldObjects::AddMoveableData(const platform::Json&) {
    if (ZovSceneObjectCreator* creator = m_creator.Get(); creator && m_current) creator->AddMoveableData(m_current);
}

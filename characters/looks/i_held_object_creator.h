#pragma once
#include <utility>
#include <vector>

#include "platform/core/json_fwd.h"
#include "platform/core/object.h"

namespace platform {
class Node;
}

// Saved object record -> the node re-created for it, while one held object is restored.
using HeldObjectMapping = std::vector<std::pair<platform::Json, platform::Ref<platform::Node>>>;

// The steps of the scene rebuild a re-created held object goes through.
class IHeldObjectCreator {
public:
    virtual ~IHeldObjectCreator() = default;
    virtual void QueueTransformData(platform::Node* node, const platform::Json& record, HeldObjectMapping& mapping) = 0;
    virtual void LoadChildAsset(const platform::Json& record, platform::Node* root, HeldObjectMapping& mapping) = 0;
    virtual void SetNameAndPositionLoadedObject(HeldObjectMapping& mapping) = 0;
    virtual void AddDataMappingToMainDataMapping(const HeldObjectMapping& mapping) = 0;
    virtual void AddMoveableData(const platform::Json& record) = 0;
};

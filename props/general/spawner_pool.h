#pragma once
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/data/fields.h"

class ZovGameController;
class ZovObject;
class ZovUnmoveColliderPart;

// A group of ready-made objects waiting, inactive, under one scene node; a spawner hands them out
// one at a time in hierarchy order.
class SpawnerPool {
public:
    void Describe(platform::Fields& f);

    // Every play object on the pool node and below it, inactive ones included.
    void Initialize();
    // The first waiting object, put on the place (a surface part) without a fall, shown with a
    // puff and a sparkle; null when the pool is empty.
    ZovObject* SpawnFirst(ZovGameController* game, ZovUnmoveColliderPart* place);

    std::string m_id;
    platform::Ref<platform::Node> m_sceneNodePool;
    std::vector<platform::Ref<ZovObject>> ObjectsList;
};

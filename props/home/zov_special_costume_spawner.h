#pragma once
#include <cstdint>
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class ZovObject;

// A costume stand; only a character already wearing its costume may be put on it, and the stand
// takes the costume off and hangs a new one of that kind in its place.
class ZovSpecialCostumeSpawner : public ZovComponentActive, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovSpecialCostumeSpawner)

public:
    void Describe(platform::Fields& f) override;

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    // The costume template of this stand: the path prefix and the letter of its type.
    std::string CostumePath() const;
    ZovObject* LastSpawn() const { return m_lastSpawn.Get(); }

    int32_t m_costumeIndex = 1;
    std::string m_filePath;

private:
    platform::Ref<ZovObject> m_lastSpawn;
};

#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "props/rides/zov_haunted_house_spawner.h"

// Spiders that drop on their threads and bounce there until the wagon has passed; each body
// hangs where its thread's anchor is.
class ZovSpiderSpawner : public ZovHauntedHouseSpawner, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovSpiderSpawner)

public:
    void Describe(platform::Fields& f) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float dt) override;
    void TriggerSpawner() override;
    void UntriggerSpawner() override;

    std::vector<platform::Ref<platform::Node>> m_spiders;

private:
    bool m_dropped = false;
};

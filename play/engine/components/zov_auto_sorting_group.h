#pragma once
#include "platform/render/sorting_group.h"
#include "play/engine/components/zov_component_base.h"

// Orders its node's sorting group by the node's place among its siblings when play starts.
class ZovAutoSortingGroup : public ZovComponentBase {
    QLLBY_COMPONENT(ZovAutoSortingGroup)

public:
    void Describe(platform::Fields&) override {}
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void AutoSetSortingGroup();

private:
    platform::Ref<platform::SortingGroup> m_sg;
};

#pragma once
#include <vector>

#include "platform/core/object.h"
#include "props/general/tasks/zov_simple_task.h"
#include "props/home/zov_dirt.h"

// A task with no sequence of its own: done once every dirt mark of its list is clean.
class ZovCleaningTask : public ZovSimpleTask {
    QLLBY_COMPONENT(ZovCleaningTask)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void CheckAllClean();

    std::vector<platform::Ref<ZovDirt>> m_dirts;
};

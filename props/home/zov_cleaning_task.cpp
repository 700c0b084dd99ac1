/*
 * Finishes a task when the dirt marks in its list are clean. InitComponent gives each mark a
 * callback, and each report makes CheckAllClean look through the whole list again, so the order of
 * cleaning does not matter.
 */
#include "props/home/zov_cleaning_task.h"

#include <algorithm>

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovCleaningTask);

void ZovCleaningTask::Describe(platform::Fields& f) {
    ZovSimpleTask::Describe(f);
    QLLBY_FIELDS(f, m_dirts);
}

void ZovCleaningTask::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovSimpleTask::InitComponent(sceneStarter, sceneController);
    for (const auto& ref : m_dirts)
        if (ZovDirt* dirt = ref.Get())
            dirt->SetOnDoneClean([self = platform::Ref<ZovCleaningTask>(this)] {
                // The callback holds a reference, not a bare pointer, because a mark may report
                // after the task is gone.
                if (ZovCleaningTask* task = self.Get()) task->CheckAllClean();
            });
}

void ZovCleaningTask::CheckAllClean() {
    // An empty list has nothing to finish it.
    if (m_dirts.empty()) return;
    const bool allClean = std::all_of(m_dirts.begin(), m_dirts.end(), [](const platform::Ref<ZovDirt>& ref) {
        const ZovDirt* dirt = ref.Get();
        // A mark that no longer exists counts as clean, so it cannot block the task.
        return !dirt || dirt->IsClean();
    });
    if (!allClean) return;
    OnDoneTask();
    ReportDone();
}

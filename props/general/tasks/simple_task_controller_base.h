#pragma once
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "props/general/tasks/i_simple_task_controller.h"
#include "props/general/tasks/zov_simple_task.h"

// What every task controller keeps for its interface, and its registration with its tasks.
class SimpleTaskControllerBase : public ISimpleTaskController {
public:
    bool AllTaskDone() const override { return m_allTaskDone; }
    void SetAllTaskDone(bool done) override { m_allTaskDone = done; }
    const std::vector<platform::Ref<ISimpleTask>>& TaskList() const override { return m_taskList; }
    void SetTaskList(std::vector<platform::Ref<ISimpleTask>> tasks) override { m_taskList = std::move(tasks); }

protected:
    // Registers with the task of every entry, in list order; an entry without one is skipped.
    template <class Entry>
    void RegisterWithTasks(const std::vector<Entry>& entries, const char* owner) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (ZovSimpleTask* task = entries[i].m_simpleTask.Get())
                task->SetTaskController(this);
            else
                platform::Log::Warning(std::string(owner) + ": entry " + std::to_string(i) + " has no task");
        }
    }

    bool m_allTaskDone = false;

private:
    std::vector<platform::Ref<ISimpleTask>> m_taskList;
};

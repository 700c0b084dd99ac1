#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "props/general/tasks/i_simple_task.h"
#include "props/general/tasks/i_simple_task_controller.h"

// The base of every task. A task with a sequence sets IsBusy first thing in OnStartTask and
// clears it when the sequence has ended; a task whose work counts towards its controller's goal
// calls OnDoneTask before it reports through OnTaskDoneCheck.
class ZovSimpleTask : public ZovComponentActive, public ISimpleTask {
public:
    void Describe(platform::Fields& f) override { ZovComponentActive::Describe(f); }

    ISimpleTaskController* TaskController() const override { return m_taskController.Get(); }
    void SetTaskControllerValue(ISimpleTaskController* controller) override { m_taskController = controller; }
    bool IsBusy() const override { return m_isBusy; }
    void SetIsBusy(bool busy) override { m_isBusy = busy; }
    bool IsDone() const override { return m_isDone; }
    void SetIsDone(bool done) override { m_isDone = done; }
    void SetTaskController(ISimpleTaskController* controller) override { m_taskController = controller; }
    void OnStartTask() override {}
    void OnResetTask() override { m_isDone = false; }
    void OnDoneTask() override { m_isDone = true; }
    virtual void OnFocusTask() {}

protected:
    // Reports the end of the sequence to the controller, when there is one.
    void ReportDone() {
        if (ISimpleTaskController* controller = TaskController()) controller->OnTaskDoneCheck(this);
    }

private:
    bool m_isBusy = false;
    bool m_isDone = false;
    platform::Ref<ISimpleTaskController> m_taskController;
};

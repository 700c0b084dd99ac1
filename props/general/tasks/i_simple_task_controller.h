#pragma once
#include <vector>

#include "platform/core/object.h"

class ISimpleTask;

// The owner of a list of simple tasks, told when one of them has ended its sequence.
class ISimpleTaskController {
public:
    virtual ~ISimpleTaskController() = default;
    virtual bool AllTaskDone() const = 0;
    virtual void SetAllTaskDone(bool done) = 0;
    // Kept for the interface; no controller fills it.
    virtual const std::vector<platform::Ref<ISimpleTask>>& TaskList() const = 0;
    virtual void SetTaskList(std::vector<platform::Ref<ISimpleTask>> tasks) = 0;
    virtual void OnTaskDoneCheck(ISimpleTask* task) = 0;
};

#pragma once

class ISimpleTaskController;

// A prop that runs one short play sequence when its controller starts it.
class ISimpleTask {
public:
    virtual ~ISimpleTask() = default;
    virtual ISimpleTaskController* TaskController() const = 0;
    virtual void SetTaskControllerValue(ISimpleTaskController* controller) = 0;
    virtual bool IsBusy() const = 0;
    virtual void SetIsBusy(bool busy) = 0;
    virtual bool IsDone() const = 0;
    virtual void SetIsDone(bool done) = 0;
    virtual void SetTaskController(ISimpleTaskController* controller) = 0;
    virtual void OnStartTask() = 0;
    // Makes the task not done again.
    virtual void OnResetTask() = 0;
    virtual void OnDoneTask() = 0;
};

#pragma once
#include <functional>

// A mark that cleaning tools wipe away a step at a time.
class ICleanable {
public:
    virtual ~ICleanable() = default;
    virtual bool IsClean() const = 0;
    virtual void SetIsClean(bool clean) = 0;
    virtual const std::function<void()>& OnDoneClean() const = 0;
    virtual void SetOnDoneClean(std::function<void()> listener) = 0;
    virtual void Clean() = 0;
    virtual void Reset() = 0;
};

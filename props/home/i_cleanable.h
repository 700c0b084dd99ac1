#pragma once
#include <functional>
#include <utility>

// A mark that cleaning tools wipe away, with the listener told once it is clean.
class ICleanable {
public:
    virtual ~ICleanable() = default;
    bool IsClean() const { return m_isClean; }
    void SetIsClean(bool clean) { m_isClean = clean; }
    const std::function<void()>& OnDoneClean() const { return m_onDoneClean; }
    void SetOnDoneClean(std::function<void()> listener) { m_onDoneClean = std::move(listener); }
    virtual void Clean() = 0;
    virtual void Reset() = 0;

protected:
    // The listener may be the last thing to run before the mark goes.
    void TellDoneClean() {
        if (!m_onDoneClean) return;
        const auto listener = m_onDoneClean;
        listener();
    }

private:
    bool m_isClean = false;
    std::function<void()> m_onDoneClean;
};

#pragma once

// What a blinking button drives: whether it should blink, and what its press does.
class IBlinkingTrigger {
public:
    virtual ~IBlinkingTrigger() = default;
    virtual bool GetActiveTrigger() = 0;
    virtual void DoTrigger() = 0;
};

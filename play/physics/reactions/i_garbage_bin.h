#pragma once

// A rubbish bin, as the built-in reactions see it: told each time something thrown into it is gone.
class IGarbageBin {
public:
    virtual ~IGarbageBin() = default;
    virtual void OnTrashed() = 0;
};

#pragma once

// A lump of cement, as the tools that scoop it see it.
class ICement {
public:
    virtual ~ICement() = default;
    // Throws the lump away, as scooped.
    virtual void Trashing() = 0;
};

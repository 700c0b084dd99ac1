#pragma once

class RuvoEngine;

// The check of the built-in default objects that runs behind the cover before each load.
class IGameDataVersionCheck {
public:
    virtual ~IGameDataVersionCheck() = default;
    virtual void Init() = 0;
    virtual void StartSystem(RuvoEngine* engine) = 0;
    virtual void VersionCheck() = 0;
};

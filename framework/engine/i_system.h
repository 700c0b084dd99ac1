#pragma once

class RuvoEngine;

// An app-wide service created and driven by the engine object.
class ISystem {
public:
    virtual ~ISystem() = default;
    // Own state only: no engine reference yet; services earlier in the list are registered.
    virtual void InitSystem() = 0;
    // All services exist: look the others up through the engine here.
    virtual void StartSystem(RuvoEngine* gameEngine) = 0;
    virtual void UpdateSystem(float dt) = 0;
    // After each scene load, with the loaded scene's build index.
    virtual void OnChangeScene(int index) = 0;
};

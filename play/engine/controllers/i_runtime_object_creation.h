#pragma once

class ZovPersister;

// What the play scene asks of the service that creates objects during play.
class IRuntimeObjectCreation {
public:
    virtual ~IRuntimeObjectCreation() = default;
    virtual void Init(ZovPersister* persister) = 0;
    // After every frame's object updates: builds what was queued during the frame.
    virtual void OnUpdateDone() = 0;
};

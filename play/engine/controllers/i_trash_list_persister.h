#pragma once

class ZovGameController;

// What the play scene asks of the persister of the location's trash pool.
class ITrashListPersister {
public:
    virtual ~ITrashListPersister() = default;
    virtual void SetGameController(ZovGameController* gameController) = 0;
    virtual void LoadTrash() = 0;
};

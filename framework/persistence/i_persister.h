#pragma once

class IDataSerializer;
class GamePersisters;

// Owner of one save file in the persistent data folder.
class IPersister {
public:
    virtual ~IPersister() = default;
    // Writes the data to the file; a persister that writes whenever its data changes does nothing.
    virtual void Save(IDataSerializer* serializer) = 0;
    // Back to the initial state; what that means is each persister's own business.
    virtual void Reset(IDataSerializer* serializer) = 0;
    // Loads the file; a missing (or unreadable) file is replaced by defaults, saved at once.
    virtual void Init(IDataSerializer* serializer) = 0;
    // Every persister is initialised: fetch the others here.
    virtual void StartPersister(GamePersisters* persisters) = 0;
    // Saved after every other persister, because their saves change its data (the list of
    // objects away from home is edited while a location is walked).
    virtual bool SavesAfterOthers() const { return false; }
};

#pragma once
#include "framework/persistence/i_persister.h"

// A persister that keeps nothing: test stand-ins override only the steps they observe.
class NullPersister : public IPersister {
public:
    void Save(IDataSerializer*) override {}
    void Reset(IDataSerializer*) override {}
    void Init(IDataSerializer*) override {}
    void StartPersister(GamePersisters*) override {}
};

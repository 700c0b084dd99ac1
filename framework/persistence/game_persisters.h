#pragma once
#include <memory>
#include <vector>

#include "framework/persistence/i_data_serializer.h"
#include "framework/persistence/i_persister.h"
#include "framework/engine/i_system.h"
#include "platform/core/behaviour.h"

// The app-wide registry of persisters: the ones on its object and below it, inactive ones
// included, in hierarchy order. It loads every save file inside its own InitSystem, so all saved
// data is in memory before any service starts.
class GamePersisters : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(GamePersisters)

public:
    GamePersisters();
    ~GamePersisters() override;

    // The first persister in registration order that is a T (a subclass counts), or null.
    template <class T>
    T* GetPersister() const {
        for (auto& p : m_persisters)
            if (auto* t = dynamic_cast<T*>(p.Get())) return t;
        return nullptr;
    }
    const std::vector<platform::Ref<IPersister>>& persisters() const { return m_persisters; }
    IDataSerializer* serializer() const { return m_serializer.get(); }

    // Called when a play scene is left; nothing saves on pause or quit. Persisters that save
    // after others come last, each group in registration order.
    void SaveAll();
    void ResetPersisters();

    // Collects the persisters, then Init on each, then StartPersister on each. Runs once.
    void InitSystem() override;
    void StartSystem(RuvoEngine* gameEngine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

private:
    std::vector<platform::Ref<IPersister>> m_persisters;
    std::unique_ptr<IDataSerializer> m_serializer;
    bool m_initialised = false;
};

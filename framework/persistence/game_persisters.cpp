/*
 * Owns the serializer and takes the persisters through loading, starting, saving and resetting,
 * handing them that serializer for file work. The list is empty until InitSystem gathers it, so
 * saving or resetting earlier does nothing.
 */
#include "framework/persistence/game_persisters.h"

#include "framework/persistence/json_data_serializer.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(GamePersisters);

GamePersisters::GamePersisters() : m_serializer(std::make_unique<JsonDataSerializer>()) {}

GamePersisters::~GamePersisters() = default;

void GamePersisters::InitSystem() {
    if (m_initialised) {
        Log::Warning("GamePersisters: InitSystem called again; the persisters stay as loaded");
        return;
    }
    // Set before any persister is called, so a nested call to InitSystem returns at the check
    // above.
    m_initialised = true;
    for (IPersister* p : gameObject()->GetComponentsInChildren<IPersister>(true)) m_persisters.emplace_back(p);
    for (auto& p : m_persisters)
        if (IPersister* persister = p.Get()) persister->Init(m_serializer.get());
    // A separate pass, so each persister has been through Init before the first StartPersister,
    // which receives this registry and can look up the others.
    for (auto& p : m_persisters)
        if (IPersister* persister = p.Get()) persister->StartPersister(this);
}

void GamePersisters::SaveAll() {
    // Two passes over the same list: if A saves after others and B and C do not, the order is B,
    // C, A.
    for (bool last : {false, true})
        for (auto& p : m_persisters)
            if (IPersister* persister = p.Get(); persister && persister->SavesAfterOthers() == last)
                persister->Save(m_serializer.get());
}

void GamePersisters::ResetPersisters() {
    for (auto& p : m_persisters)
        if (IPersister* persister = p.Get()) persister->Reset(m_serializer.get());
}

void GamePersisters::StartSystem(RuvoEngine*) {}
void GamePersisters::UpdateSystem(float) {}
void GamePersisters::OnChangeScene(int) {}

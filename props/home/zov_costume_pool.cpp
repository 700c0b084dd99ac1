/*
 * Keeps one costume node active, chosen by index. Selection checks the new index, hides the node
 * at the old one, then shows the node at the new one. Hiding and showing both go through At, which
 * gives null for an index out of range, so they then do nothing.
 */
#include "props/home/zov_costume_pool.h"

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovCostumePool);

void ZovCostumePool::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_costumes, m_currentCostumeIndex);
}

platform::Node* ZovCostumePool::At(int index) const {
    if (index < 0 || index >= static_cast<int>(m_costumes.size())) return nullptr;
    return m_costumes[static_cast<size_t>(index)].Get();
}

void ZovCostumePool::SetCurrentCostumeSelected(int index) {
    if (index < 0 || index >= static_cast<int>(m_costumes.size())) {
        platform::Log::Warning("ZovCostumePool on " + (node() ? node()->name() : std::string()) + ": no outfit " +
                               std::to_string(index) + " among " + std::to_string(m_costumes.size()));
        return;
    }
    // Hiding reads m_currentCostumeIndex, so it must run before the index changes. Going from 0 to
    // 2 turns node 0 off, then node 2 on; swapped, node 0 would stay visible.
    UnrenderCostumeDisplay();
    m_currentCostumeIndex = index;
    RenderCostumeDisplay();
}

void ZovCostumePool::RenderCostumeDisplay() {
    if (platform::Node* n = At(m_currentCostumeIndex)) n->SetActive(true);
}

void ZovCostumePool::UnrenderCostumeDisplay() {
    if (platform::Node* n = At(m_currentCostumeIndex)) n->SetActive(false);
}

/*
 * Looks up the node's sorting group at initialisation and, when play starts, copies the node's
 * sibling index into it.
 */
#include "play/engine/components/zov_auto_sorting_group.h"

#include "platform/core/log.h"
#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(ZovAutoSortingGroup);

void ZovAutoSortingGroup::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentBase::InitComponent(sceneStarter, sceneController);
    m_sg = node() ? node()->GetComponent<platform::SortingGroup>() : nullptr;
    // Only a warning: m_sg stays null and AutoSetSortingGroup returns without doing anything.
    if (!m_sg) platform::Log::Warning("ZovAutoSortingGroup: no sorting group on " + (node() ? node()->Path() : std::string("?")));
}

void ZovAutoSortingGroup::OnStartGame() {
    ZovComponentBase::OnStartGame();
    AutoSetSortingGroup();
}

void ZovAutoSortingGroup::AutoSetSortingGroup() {
    platform::SortingGroup* sg = m_sg.Get();
    if (!sg || !node()) return;
    // The index is read once per call, so later reordering of siblings needs another call.
    sg->SetSortingOrder(node()->GetSiblingIndex());
}

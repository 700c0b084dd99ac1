#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

// One part of a costume display: one node per outfit, only the chosen one shown.
class ZovCostumePool : public ZovComponentActive {
    QLLBY_COMPONENT(ZovCostumePool)

public:
    void Describe(platform::Fields& f) override;

    int CurrentCostumeSelected() const { return m_currentCostumeIndex; }
    // An index outside the nodes keeps the outfit shown (and says so).
    void SetCurrentCostumeSelected(int index);
    void RenderCostumeDisplay();
    void UnrenderCostumeDisplay();

    std::vector<platform::Ref<platform::Node>> m_costumes;
    int m_currentCostumeIndex = 0;

private:
    platform::Node* At(int index) const;
};

/*
 * Steps through outfits with two buttons and keeps several costume pools on the same index. OnTap
 * moves the index, puffs, calls ShowCostume and plays the tap tween, whose end clears m_isBusy.
 * LoadState restores a saved index after fitting it to the outfits available.
 */
#include "props/home/zov_costume_display.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/home/home_services.h"
#include "props/home/zov_costume_pool.h"

QLLBY_REGISTER_COMPONENT(ZovCostumeDisplay);

void ZovCostumeDisplaySaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_lastSelectIndex); }

void ZovCostumeDisplay::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_currentCostumeIndex, m_totalCostume, m_costumePools, m_buttonNext, m_buttonPrev);
}

void ZovCostumeDisplay::ShowCostume() {
    // Each live pool gets the same index, which keeps the parts of an outfit together.
    for (const auto& ref : m_costumePools)
        if (ZovCostumePool* pool = ref.Get()) pool->SetCurrentCostumeSelected(m_currentCostumeIndex);
}

void ZovCostumeDisplay::PlayParticle() { home::Puff(GameController(), Owner()); }

void ZovCostumeDisplay::OnTap(platform::Collider2D* pressedCol2D) {
    // Taps are ignored while a button's tween is playing, so quick presses cannot skip outfits.
    if (m_isBusy || m_totalCostume <= 0 || !pressedCol2D) return;
    ZovTapArea* next = m_buttonNext.Get();
    ZovTapArea* prev = m_buttonPrev.Get();
    if (next && next->Collider2D() == pressedCol2D) {
        m_isBusy = true;
        // Wraps at the end: with 3 outfits, index 2 goes to 0, and the other button takes 0 back
        // to 2.
        m_currentCostumeIndex = m_currentCostumeIndex >= m_totalCostume - 1 ? 0 : m_currentCostumeIndex + 1;
    } else if (prev && prev->Collider2D() == pressedCol2D) {
        m_isBusy = true;
        m_currentCostumeIndex = m_currentCostumeIndex <= 0 ? m_totalCostume - 1 : m_currentCostumeIndex - 1;
    }
    PlayParticle();
    ShowCostume();
    const platform::Ref<ZovCostumeDisplay> self(this);
    if (ZovObject* owner = Owner())
        owner->Tweener().PlayExistingTween("tw_tap", [self] {
            // The display may be gone when the tween ends, so it is looked up through the
            // reference.
            if (ZovCostumeDisplay* me = self.Get()) me->m_isBusy = false;
        });
}

void ZovCostumeDisplay::LoadState(const ZovCostumeDisplaySaveModel& model) {
    // Never below 0, since std::clamp needs its upper bound to be at least the lower one. With 3
    // outfits a saved 7 becomes 2; with none it becomes 0.
    const int last = std::max(0, m_totalCostume - 1);
    m_currentCostumeIndex = std::clamp(model.m_lastSelectIndex, 0, last);
    if (m_currentCostumeIndex != model.m_lastSelectIndex)
        platform::Log::Warning("ZovCostumeDisplay on " + (Owner() ? Owner()->node()->name() : std::string()) +
                               ": saved outfit " + std::to_string(model.m_lastSelectIndex) + " is not one of " +
                               std::to_string(m_totalCostume) + ", showing " + std::to_string(m_currentCostumeIndex));
}

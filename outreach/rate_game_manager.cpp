#include "outreach/rate_game_manager.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(RateGameManager);

void RateGameManager::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_checkCounterOnChangeScene, m_showCounter, m_stopShowRate);
}

void RateGameManager::Show(bool checkCounter) {
    if (m_stopShowRate) return;
    if (checkCounter && !IsExceedCounter()) return;
    m_counter = 0;
    ++m_shownCount;
}

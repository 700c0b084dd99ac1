#include "outreach/rate_game_manager.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(RateGameManager);

void RateGameManager::Describe(platform::Fields& f) {
    f.Field("m_checkCounterOnChangeScene", m_checkCounterOnChangeScene);
    f.Field("m_showCounter", m_showCounter);
    f.Field("m_stopShowRate", m_stopShowRate);
}

void RateGameManager::Show(bool checkCounter) {
    if (m_stopShowRate) return;
    if (checkCounter && !IsExceedCounter()) return;
    m_counter = 0;
    ++m_shownCount;
}

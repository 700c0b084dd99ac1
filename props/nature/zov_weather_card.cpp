/*
 * Registers the card component and adds its weather id to the described fields.
 */
#include "props/nature/zov_weather_card.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovWeatherCard);

void ZovWeatherCard::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_weatherID);
}

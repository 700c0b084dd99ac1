/*
 * Takes a dropped card and passes its weather id on to the weather control, with the change sound
 * switched on.
 */
#include "props/nature/zov_weather_changer.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/nature/garden_lookup.h"
#include "props/nature/zov_weather_card.h"
#include "props/nature/zov_weather_control.h"

QLLBY_REGISTER_COMPONENT(ZovWeatherChanger);

void ZovWeatherChanger::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_control);
}

void ZovWeatherChanger::InitComponent(ISceneStarter*, ZovSceneController* sceneController) { InitActive(sceneController); }

void ZovWeatherChanger::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* object = garden::Dropped(colliderData);
    auto* card = object ? object->ComponentSystem().GetComponent<ZovWeatherCard>() : nullptr;
    // Before the first card the stored weather is an empty optional, which equals no string, so
    // the first card gets through. Dropping a card for the same weather again does nothing.
    if (!card || m_currentWeather == card->m_weatherID) return;
    m_currentWeather = card->m_weatherID;
    if (ZovWeatherControl* control = m_control.Get()) control->ChangeWeather(card->m_weatherID, true);
}

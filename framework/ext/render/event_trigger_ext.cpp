/*
 * Replaces one listener on an event trigger; the caller keeps the token between calls, and 0 means
 * nothing is registered yet.
 */
#include "framework/ext/render/event_trigger_ext.h"

void EventTriggerExt::AddEventTriggerListener(Trigger* trigger, Type eventType,
                                              std::function<void(platform::PointerEventData&)> callback,
                                              Trigger::Token& token) {
    if (!trigger) return;
    if (token != 0 && trigger->FindEntry(eventType)) trigger->RemoveListener(eventType, token);
    token = trigger->AddListener(eventType, std::move(callback));
}

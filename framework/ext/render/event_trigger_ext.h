#pragma once
#include <functional>

#include "platform/ui/event_trigger.h"

class EventTriggerExt {
public:
    using Trigger = platform::EventTrigger;
    using Type = platform::EventTrigger::EventTriggerType;
    // Callbacks have no identity of their own here: the token names the registration. When
    // `token` names a listener on the kind's first entry, that one is removed first, so the
    // callback is registered once and runs last; `token` then names the new registration.
    static void AddEventTriggerListener(Trigger* trigger, Type eventType,
                                        std::function<void(platform::PointerEventData&)> callback,
                                        Trigger::Token& token);
};

#include "platform/ui/event_trigger.h"

#include "platform/data/component_registry.h"

namespace platform {

EventTrigger::Entry* EventTrigger::FindEntry(EventTriggerType type) {
    for (auto& e : triggers_)
        if (e.eventID == type) return &e;
    return nullptr;
}

EventTrigger::Entry& EventTrigger::GetOrAddEntry(EventTriggerType type) {
    if (Entry* e = FindEntry(type)) return *e;
    triggers_.emplace_back();
    triggers_.back().eventID = type;
    return triggers_.back();
}

EventTrigger::Token EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    return GetOrAddEntry(type).callback.AddListener(std::move(fn));
}

// Tokens belong to one entry's list: the first entry of the kind, where AddListener put them.
void EventTrigger::RemoveListener(EventTriggerType type, Token token) {
    if (Entry* e = FindEntry(type)) e->callback.RemoveListener(token);
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // Index loop: a callback may append entries.
    for (size_t i = 0; i < triggers_.size(); ++i)
        if (triggers_[i].eventID == type) {
            const Callback callback = triggers_[i].callback;
            callback.Invoke(e);
        }
}

void EventTrigger::Describe(Fields& f) { f.Field("triggers", triggers_); }

QLLBY_REGISTER_COMPONENT(EventTrigger);

}  // namespace platform

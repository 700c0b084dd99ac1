#pragma once
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/data/callback_list.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_drop_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_enter_handler.h"
#include "platform/ui/i_pointer_exit_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

// Callbacks per pointer event kind, on one node. Each entry holds an event kind and a callback
// list (authored calls, then listeners added in code and removed by token); entries run in list
// order, so two entries of one kind both run. It handles every pointer event kind, so events stop
// here instead of bubbling further up, as any handler's do.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
    QLLBY_COMPONENT(EventTrigger)

public:
    // The usual numbering of these kinds, so authored data may give numbers or names.
    enum class EventTriggerType {
        PointerEnter = 0,
        PointerExit = 1,
        PointerDown = 2,
        PointerUp = 3,
        PointerClick = 4,
        Drag = 5,
        Drop = 6,
        InitializePotentialDrag = 12,
        BeginDrag = 13,
        EndDrag = 14,
    };
    using Callback = CallbackList<PointerEventData&>;
    using Token = Callback::Token;

    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Callback callback;
        void Describe(Fields& f) {
            f.Field("eventID", eventID);
            f.Field("callback", callback);
        }
    };

    std::vector<Entry>& triggers() { return triggers_; }
    // The first entry of that kind, appended when there is none.
    Entry& GetOrAddEntry(EventTriggerType type);
    Entry* FindEntry(EventTriggerType type);
    // On the first entry of the kind (made when missing); the token is that entry's.
    Token AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn);
    void RemoveListener(EventTriggerType type, Token token);

    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }

    void Describe(Fields& f) override;

private:
    void Run(EventTriggerType type, PointerEventData& e);
    std::vector<Entry> triggers_;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::EventTrigger::EventTriggerType, {"PointerEnter", 0}, {"PointerExit", 1}, {"PointerDown", 2},
                 {"PointerUp", 3}, {"PointerClick", 4}, {"Drag", 5}, {"Drop", 6}, {"InitializePotentialDrag", 12},
                 {"BeginDrag", 13}, {"EndDrag", 14});

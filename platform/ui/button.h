#pragma once
#include "platform/data/callback_list.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/selectable.h"

namespace platform {

// A control that runs onClick when clicked while interactable: authored callbacks first (scene
// data: "onClick": [{"ref": ..., "component": ..., "method": ..., "arg": ...}]), then listeners
// added in code, which are removed by the token AddListener returned. A button that is disabled,
// made non-interactable or deactivated while held does not click at the release.
class Button : public Selectable, public IPointerClickHandler {
    QLLBY_COMPONENT(Button)

public:
    CallbackList<>& onClick() { return onClick_; }
    const CallbackList<>& onClick() const { return onClick_; }

    // Runs the click as the pointer would (when active and interactable).
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;

    void Describe(Fields& f) override;

private:
    CallbackList<> onClick_;
};

}  // namespace platform

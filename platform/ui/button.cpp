/*
 * Routes pointer clicks and direct calls through Press, which drops them unless the button is
 * active, enabled and interactable at that moment.
 */
#include "platform/ui/button.h"

#include "platform/data/component_registry.h"

namespace platform {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Describe(Fields& f) {
    Selectable::Describe(f);
    f.Field("onClick", onClick_);
}

QLLBY_REGISTER_COMPONENT(Button);
// Makes Press available by name through the component registry.
[[maybe_unused]] static const bool kButtonMethods = ComponentRegistry::RegisterMethod<Button>("Press", &Button::Press);

}  // namespace platform

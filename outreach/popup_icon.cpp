/*
 * Registers the popup's icon component and makes its press handler callable by name.
 */
#include "outreach/popup_icon.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(PopupIcon);

namespace {
// The cast selects the OnPress that takes no arguments and types it as a PopupIcon member.
[[maybe_unused]] const bool kPopupIconMethods =
    platform::ComponentRegistry::RegisterMethod<PopupIcon>("OnPress", static_cast<void (PopupIcon::*)()>(&PopupIcon::OnPress));
}  // namespace

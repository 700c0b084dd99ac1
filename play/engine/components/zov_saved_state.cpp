/*
 * Builds the log label and the warning shared by all ZovSavedState instantiations, so the template
 * header needs no logging include; without an owner the label ends in "?".
 */
#include "play/engine/components/zov_saved_state.h"

#include "platform/core/log.h"
#include "play/engine/objects/zov_object.h"

namespace saved_state {

std::string Source(const ZovComponentActive& component) {
    const ZovObject* owner = component.Owner();
    return std::string(component.TypeName()) + " save of " + (owner ? owner->name() : std::string("?"));
}

void WarnNotARecord(const std::string& source) { platform::Log::Warning(source, ": not a save record; ignored"); }

}  // namespace saved_state

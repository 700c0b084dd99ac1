/*
 * Logs each missing service once per RequiredServices object, keyed by its name.
 */
#include "framework/engine/lookup.h"

#include "platform/core/log.h"

void RequiredServices::Missing(std::string_view what) {
    if (!reported_.emplace(what).second) return;
    platform::Log::Warning(owner_, ": no ", what, consequence_);
}

/*
 * Builds a handle from a raw component pointer, filling only the weak reference, and tests which
 * tween a handle holds, looking at the owning pointer first.
 */
#include "tween/chain/tween_handle.h"

#include "platform/core/log.h"

TweenHandle::TweenHandle(ITween* component) {
    if (!component) return;
    component_.Reset(component);
    if (component_.id() == 0)
        platform::Log::Error("TweenHandle: a tween built in code must be given as a std::shared_ptr; ignored");
}

bool TweenHandle::Holds(const ITween* tween) const {
    if (!tween) return false;
    if (owned_) return owned_.get() == tween;
    // A destroyed component reads null here, so its handle matches no tween.
    return component_.id() != 0 && component_.Get() == tween;
}

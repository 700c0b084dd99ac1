/*
 * Resolves a path under an object's parts node, giving null when any link is missing.
 */
#include "characters/activity/pose_part_lookup.h"

#include <string>

#include "platform/core/log.h"
#include "play/engine/objects/zov_object.h"

platform::Node* FindPosePart(ZovObject* owner, std::string_view path, std::string_view pose, bool optional) {
    platform::Node* parts = owner ? owner->Parts().Trans() : nullptr;
    platform::Node* found = parts ? parts->Find(path) : nullptr;
    // A null owner also lands here, hence the "?" name; optional only silences the warning, and
    // the result is still null.
    if (!found && !optional)
        platform::Log::Warning(pose, " of ", owner && owner->node() ? owner->node()->name() : std::string("?"),
                               ": no body part \"", path, "\"; the pose leaves it out");
    return found;
}

/*
 * Links the parts of a static collider to their records, lets each part record what already lies
 * in it, and keeps the disablers that shut it. InitCollideable has to run before
 * AfterInitCollideable, since the parts find their owner and record through the link it makes. A
 * filer registered during static initialisation lists each such collider in its object's component
 * bag.
 */
#include "play/physics/colliders/zov_unmove_collider.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "play/engine/objects/zov_object_components_controller.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

void ZovUnmoveCollider::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_unmoveCollideableData);
}

void ZovUnmoveCollider::InitCollideable() {
    for (size_t i = 0; i < m_unmoveCollideableData.size(); ++i) {
        UnmoveCollideableData& record = m_unmoveCollideableData[i];
        ZovUnmoveColliderPart* part = record.m_unmoveColliderPart.Get();
        if (!part) {
            platform::Log::Warning(node()->name(), ": static collider record ", i, " names no part");
            continue;
        }
        record.InitCollideableData(part->node()->name());
        // The part finds its index by comparing this address with the owner's list, so it must be
        // given the record in the list and never a copy.
        part->InitCollideablePart(this, &record);
    }
}

void ZovUnmoveCollider::AfterInitCollideable() {
    for (UnmoveCollideableData& record : m_unmoveCollideableData)
        if (ZovUnmoveColliderPart* part = record.m_unmoveColliderPart.Get()) part->InitChildCount();
}

void ZovUnmoveCollider::AddDisabler(IUnmoveColliderDisabler* disabler, bool clearWhenStartDrag) {
    const platform::Ref<IUnmoveColliderDisabler> ref(disabler);
    if (!ref) {
        if (disabler) platform::Log::Warning(node()->name(), ": a disabler that is not a scene object is ignored");
        return;
    }
    // The flag takes no part in the comparison; to change it, remove the disabler and add it
    // again.
    auto same = [&](const DisablerData& d) { return d.m_disabler == ref; };
    if (std::any_of(m_disablers.begin(), m_disablers.end(), same)) return;
    m_disablers.push_back(DisablerData{ref, clearWhenStartDrag});
}

void ZovUnmoveCollider::RemoveDisabler(IUnmoveColliderDisabler* disabler) {
    const platform::Ref<IUnmoveColliderDisabler> ref(disabler);
    if (!ref) return;
    auto at = std::find_if(m_disablers.begin(), m_disablers.end(),
                           [&](const DisablerData& d) { return d.m_disabler == ref; });
    if (at != m_disablers.end()) m_disablers.erase(at);
}

void ZovUnmoveCollider::ClearOnStartDrag() {
    // Entries added with the flag off stay, such as those a ZovUnmoveColliderDisabler puts on its
    // own object's colliders.
    std::erase_if(m_disablers, [](const DisablerData& d) { return d.m_clearWhenStartDrag; });
}

std::vector<ZovUnmoveColliderPart*> ZovUnmoveCollider::UnmoveColliderParts() const {
    std::vector<ZovUnmoveColliderPart*> parts;
    // Gives one entry per record, null where the record names no part, so callers must test each
    // pointer.
    for (const UnmoveCollideableData& record : m_unmoveCollideableData) parts.push_back(record.m_unmoveColliderPart.Get());
    return parts;
}

namespace {
// The object's bag lists its static colliders, each once, in the order they are added.
void FileUnmoveCollider(ZovObjectComponentsController& bag, IComponent* component) {
    auto* collider = platform::CachedCast<ZovUnmoveCollider>(component);
    if (!collider) return;
    const platform::Ref<IUnmoveCollideable> ref(collider);
    if (std::find(bag.UnmoveCollider.begin(), bag.UnmoveCollider.end(), ref) == bag.UnmoveCollider.end())
        bag.UnmoveCollider.push_back(ref);
}
[[maybe_unused]] const bool kUnmoveColliderFiler = ZovObjectComponentsController::AddKindFiler(&FileUnmoveCollider);
}  // namespace

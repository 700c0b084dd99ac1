#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"
#include "play/physics/colliders/zov_collideable.h"
#include "play/physics/i_unmove_collideable.h"
#include "play/physics/unmove_collideable_data.h"

// A static collider: one record per part. While any disabler is registered it takes nothing.
class ZovUnmoveCollider : public ZovCollideable, public IUnmoveCollideable {
public:
    // One registered disabler; the tap props keep a record of the same name, hence nested.
    struct DisablerData {
        platform::Ref<IUnmoveColliderDisabler> m_disabler;
        bool m_clearWhenStartDrag = false;
    };

    void Describe(platform::Fields& f) override;

    void InitCollideable() override;
    void AfterInitCollideable() override;

    // Registers once; a second registration keeps the first entry and its flag. A disabler that
    // is not a scene object has no identity to keep and is refused with a log line.
    void AddDisabler(IUnmoveColliderDisabler* disabler, bool clearWhenStartDrag);
    void RemoveDisabler(IUnmoveColliderDisabler* disabler);
    void ClearAllDisabler() { m_disablers.clear(); }
    void ClearOnStartDrag();
    bool IsAccessible() const { return IsActive() && m_disablers.empty(); }

    std::vector<ZovUnmoveColliderPart*> UnmoveColliderParts() const override;
    const std::vector<DisablerData>& Disablers() const { return m_disablers; }

    std::vector<UnmoveCollideableData> m_unmoveCollideableData;

protected:
    ZovUnmoveCollider() = default;

private:
    std::vector<DisablerData> m_disablers;
};

#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_tappable_disabler.h"
#include "play/engine/input/i_user_input_tap.h"

// The base of tap props that other components can block; subclasses consult IsAccessible.
class ZovUserInputTapWithDisabler : public ZovComponentActive, public IUserInputTap {
public:
    // One registered block; the static colliders keep a record of the same name, hence nested.
    struct DisablerData {
        // Disablers are components: a destroyed one reads null and still blocks until removed.
        platform::Ref<ITappableDisabler> m_disabler;
        bool m_clearWhenStartDrag = false;
    };

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D*) override {}
    bool BlockBGMovement() override { return false; }

    void AddDisabler(ITappableDisabler* disabler, bool clearWhenStartDrag);
    void RemoveDisabler(ITappableDisabler* disabler);
    // Drops the blocks that a drag of the object lifts.
    void ClearOnStartDrag();
    bool IsAccessible() const { return IsActive() && m_disablers.empty(); }

private:
    std::vector<DisablerData> m_disablers;
};

#pragma once
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class ZovPlaceCollider;
class ZovTapArea;

// What an item place reveals: its object shows (`m_tweenOnShow`) and its place takes objects once
// the check is met, and hides with the place shut and its taps caught while it is not.
class ZovItemPlaceReader : public ZovComponentActive, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovItemPlaceReader)

public:
    void Describe(platform::Fields& f) override;

    // Animated: taps are caught while the tween runs; the place opens or shuts when it is done.
    void ToggleCheck(bool statement);
    // At once, as at game start: the place opens or shuts with the tween's end shown.
    void ToggleQuickCheck(bool statement);
    void ToggleBlocker(bool statement);

    platform::Ref<ZovPlaceCollider> m_place;
    platform::Ref<ZovTapArea> m_tapBlocker;
    std::string m_tweenOnShow;
    std::string m_tweenOnHide;

private:
    void SetPlaceOpen(bool open);
};

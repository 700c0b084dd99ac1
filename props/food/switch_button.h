#pragma once
#include "platform/core/object.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

// One burner of a stove: the knob that turns and the burner place it heats.
struct SwitchButton {
    platform::Ref<ZovTapArea> m_switchButton;
    platform::Ref<ZovUnmoveColliderPart> m_targetPlaceCollider;
    bool m_isOn = false;

    void ToggleOnOff() { m_isOn = !m_isOn; }
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_switchButton, m_targetPlaceCollider, m_isOn); }
};

/*
 * Declares a button that listens for presses, taps and drags but acts on the start and end of a
 * press alone. It holds no game state: steering and grabbing belong to the machine it points to.
 */
#pragma once
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_drag.h"
#include "play/engine/input/i_user_input_press.h"
#include "play/engine/input/i_user_input_tap.h"

class ZovClawGameMachine;

// A push button of the claw machine: it sinks while held and tells the machine.
class ZovClawButton : public ZovComponentActive, public IUserInputPress, public IUserInputTap, public IUserInputDrag {
    QLLBY_COMPONENT(ZovClawButton)

public:
    void Describe(platform::Fields& f) override;
    void AfterInitComponent() override;

    void OnStartPress() override;
    void OnPress(float) override {}
    void OnReleasePress() override;
    void OnTap(platform::Collider2D*) override {}
    // Holding a button never scrolls the room.
    bool BlockBGMovement() override { return true; }
    void OnStartSDrag(const SwipeEventData&) override {}
    void OnDrag(const SwipeEventData&) override {}
    void OnEndDrag(const SwipeEventData&) override {}

    platform::Vector2 m_pressedScale{1, 1};
    // Read from the parts node at init; the unit scale stays if no such node is found.
    platform::Vector3 m_defaultScale{1, 1, 1};
    // Filled in by the machine's AfterInitComponent rather than listed in Describe. While it is
    // null the button still changes scale but reports nothing.
    platform::Ref<ZovClawGameMachine> m_clawMachine;

private:
    platform::Node* PartsNode();
};

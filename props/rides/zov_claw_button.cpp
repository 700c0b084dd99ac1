/*
 * Scales the button's parts node on press and release, then passes the event to the claw machine,
 * which decides what it means.
 */
#include "props/rides/zov_claw_button.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/rides/zov_claw_game_machine.h"

QLLBY_REGISTER_COMPONENT(ZovClawButton);

void ZovClawButton::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_pressedScale);
}

platform::Node* ZovClawButton::PartsNode() {
    ZovObject* owner = Owner();
    return owner ? owner->Parts().Trans() : nullptr;
}

void ZovClawButton::AfterInitComponent() {
    // The resting scale is read before play, because a release puts back exactly this value.
    if (platform::Node* parts = PartsNode()) m_defaultScale = parts->localScale();
}

void ZovClawButton::OnStartPress() {
    // Only x and y take the pressed scale; z keeps its resting value.
    if (platform::Node* parts = PartsNode()) parts->SetLocalScale({m_pressedScale.x, m_pressedScale.y, m_defaultScale.z});
    if (ZovClawGameMachine* machine = m_clawMachine.Get()) machine->OnButtonPressed(this);
}

void ZovClawButton::OnReleasePress() {
    if (platform::Node* parts = PartsNode()) parts->SetLocalScale(m_defaultScale);
    if (ZovClawGameMachine* machine = m_clawMachine.Get()) machine->OnButtonReleased(this);
}

/*
 * Drives a knob's rotation with one interpolation that Start creates, Update advances and
 * completion clears.
 */
#include "props/food/knob_turn.h"

#include <utility>

#include "framework/ext/scene/transform_ext.h"

void KnobTurn::Start(platform::Node* knob, float to, std::function<void()> onDone) {
    m_inter.reset();
    m_knob = knob;
    if (!knob) {
        if (onDone) onDone();
        return;
    }
    m_inter = std::make_unique<InterpolationFloat>(TransformExt::LocalRotation(knob), to, kTurnTime);
    m_inter->OnLerp = [this](float angle) {
        if (platform::Node* n = m_knob.Get()) TransformExt::SetRotation(n, angle);
    };
    m_inter->OnDone = [this, done = std::move(onDone)] {
        // The reset below destroys this lambda and its captures, so the action is copied to a
        // local first.
        const std::function<void()> action = done;
        m_inter.reset();
        if (action) action();
    };
}

void KnobTurn::Update(float dt) {
    if (m_inter) m_inter->Run(dt);
}

#pragma once
#include <functional>
#include <memory>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "tween/easing/interpolation_float.h"

// The 0.2 s linear turn of a machine's knob or lever: from the knob's local angle to `to`,
// written as its world angle each step, so knobs are authored unrotated. A new turn replaces a
// running one; the finished turn is dropped before its action runs.
class KnobTurn {
public:
    static constexpr float kTurnTime = 0.2f;
    // Off (or up) and on (or down).
    static constexpr float kOff = 0.0f;
    static constexpr float kOn = -90.0f;

    void Start(platform::Node* knob, float to, std::function<void()> onDone = {});
    void Update(float dt);
    bool IsRunning() const { return m_inter != nullptr; }

private:
    std::unique_ptr<InterpolationFloat> m_inter;
    platform::Ref<platform::Node> m_knob;
};

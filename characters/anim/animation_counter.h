#pragma once
#include <string>

#include "platform/anim/state_machine_behaviour.h"

// Feeds the state machine a count-down: set on entering the state, lowered by the frame time on
// every update. The first pass after enabling counts down from at most 40 % of the range.
class AnimationCounter : public platform::StateMachineBehaviour {
    QLLBY_STATE_MACHINE_BEHAVIOUR(AnimationCounter)

public:
    void Describe(platform::Fields& f) override;
    void OnEnable(platform::Animator& animator) override;
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;

    std::string m_param = "ctr";
    float m_minCounter = 2;
    float m_maxCounter = 3;
    float m_mod = 1;

private:
    // Seconds into the state at the previous call: the step time is read off the animator's own
    // clock, the one that stepped the state.
    double m_lastSeconds = 0;
};

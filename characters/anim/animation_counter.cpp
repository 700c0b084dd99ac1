/*
 * Keeps a float parameter of the state machine as a countdown: entering the state draws a random
 * start value, and each update subtracts the seconds the state has advanced since the previous
 * call.
 */
#include "characters/anim/animation_counter.h"

#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_STATE_MACHINE_BEHAVIOUR(AnimationCounter);

void AnimationCounter::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_param, m_minCounter, m_maxCounter);
}

void AnimationCounter::OnEnable(platform::Animator&) { m_mod = platform::Random::Value() * 0.4f; }

namespace {
double SecondsInto(const platform::AnimatorStateInfo& s) {
    return static_cast<double>(s.normalizedTime) * s.length;
}
}  // namespace

void AnimationCounter::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state, int) {
    m_lastSeconds = SecondsInto(state);
    // m_mod scales only the first draw after enabling: with a range of 2 to 3 and a factor of 0.2,
    // the count starts between 0.4 and 0.6.
    animator.SetFloat(m_param, platform::Random::Range(m_minCounter, m_maxCounter) * m_mod);
    m_mod = 1;
}

void AnimationCounter::OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state, int) {
    const double now = SecondsInto(state);
    // Nothing clamps the count, so it runs below zero if the state outlasts it.
    animator.SetFloat(m_param, animator.GetFloat(m_param) - static_cast<float>(now - m_lastSeconds));
    m_lastSeconds = now;
}

/*
 * Runs one eased segment as a small state machine held in two optional timers. Replay arms the
 * delay timer, Lerping replaces it with the duration timer once the wait is over, and Lerp then
 * fills m_values from m_start and m_end. With neither timer set the segment is finished, and
 * Lerping returns false until Replay is called again.
 */
#include "tween/typed/tween_lerp_data.h"

#include <algorithm>
#include <utility>

#include "tween/easing/c_easings.h"

TweenLerpData::TweenLerpData(std::vector<float> start, std::vector<float> end, const TweenData& tweenData)
    : m_start(std::move(start)), m_end(std::move(end)), m_tweenData(tweenData) {
    Replay();
}

TweenLerpData::TweenLerpData(std::vector<float> start, std::vector<float> end, float duration, float delay)
    : TweenLerpData(std::move(start), std::move(end), TweenData(TimeData(duration, delay))) {}

TweenLerpData::TweenLerpData(platform::Vector2 start, platform::Vector2 end, float duration, float delay)
    : TweenLerpData(std::vector<float>{start.x, start.y}, std::vector<float>{end.x, end.y}, duration, delay) {}

TweenLerpData::TweenLerpData(float start, float end, const TweenData& tweenData)
    : TweenLerpData(std::vector<float>{start}, std::vector<float>{end}, tweenData) {}

TweenLerpData::TweenLerpData(float start, float end, const TimeData& timeData)
    : TweenLerpData(start, end, TweenData(timeData)) {}

TweenLerpData::TweenLerpData(float start, float end, float duration, float delay)
    : TweenLerpData(start, end, TimeData(duration, delay)) {}

void TweenLerpData::Replay() {
    m_values = m_start;
    m_lerpTimer.reset();
    m_delayTimer.emplace(m_tweenData.m_timeData.m_delay.GetRand());
}

bool TweenLerpData::Lerping(float dt) {
    if (m_delayTimer) {
        if (m_delayTimer->UpdateTimer(dt)) return true;
        // The part of dt beyond the delay is dropped; this update interpolates nothing.
        m_lerpTimer.emplace(m_tweenData.m_timeData.m_duration.GetRand());
        m_delayTimer.reset();
        return true;
    }
    if (m_lerpTimer) {
        m_lerpTimer->UpdateTimer(dt);
        const float duration = m_lerpTimer->data().Max;
        // Written as a negation so that NaN ends the segment too; it also keeps the division below
        // from dividing by zero.
        if (!(duration > 0)) {
            m_lerpTimer.reset();
            return false;
        }
        const float p = m_lerpTimer->GetCurrentTime() / duration;
        // A p of exactly 1 still interpolates and returns true. On the way out m_values keeps the
        // last step until Done sets the end.
        if (p > 1) {
            m_lerpTimer.reset();
            return false;
        }
        Lerp(p);
        return true;
    }
    return false;
}

void TweenLerpData::Lerp(float p) {
    // From 10 to 20, an eased value of 1.1 gives 20, not 21, so overshoot is cut off.
    const float e = std::clamp(CEasings::GetEasing(p, m_tweenData.m_easeType), 0.0f, 1.0f);
    // SetValues can change the length of m_values, so the shortest array bounds the loop.
    const size_t n = std::min({m_values.size(), m_start.size(), m_end.size()});
    for (size_t i = 0; i < n; ++i) m_values[i] = m_start[i] + e * (m_end[i] - m_start[i]);
}

void TweenLerpData::Done() {
    m_lerpTimer.reset();
    m_delayTimer.reset();
    m_values = m_end;
}

// m_values keeps its old contents until Replay copies the new start.
void TweenLerpData::Swap() {
    const size_t n = std::min(m_start.size(), m_end.size());
    for (size_t i = 0; i < n; ++i) std::swap(m_start[i], m_end[i]);
}

void TweenLerpData::SetValues(std::span<const float> values) { m_values.assign(values.begin(), values.end()); }

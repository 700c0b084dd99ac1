/*
 * Evaluates colour and alpha curves by finding the two keys around a time and blending them.
 * SetKeys sorts both lists, and the lookup in Evaluate relies on that order. Colour and alpha go
 * through one shared template, each with its own keys, and are joined into a single Color at the
 * end.
 */
#include "platform/core/gradient.h"

#include <algorithm>

namespace platform {

namespace {

// Shared by both key kinds: Value(key) extracts what gets blended.
template <typename Key, typename Value, typename Blend>
auto EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value value, Blend blend) {
    // Keys must not be empty; Evaluate checks first. These two exits also handle a single key.
    if (t <= keys.front().time) return value(keys.front());
    if (t >= keys.back().time) return value(keys.back());
    // First key at or after t; it has a predecessor strictly before t.
    const auto next = std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.time >= t; });
    if (mode == GradientMode::Fixed) return value(*next);
    const auto prev = next - 1;
    // The divisor is above zero because prev lies strictly before t and next does not. Keys at 0.2
    // and 0.6 with t = 0.3 give f = 0.25. Two keys sharing a time make a hard step: the first
    // applies at that time, the second just after.
    const float f = (t - prev->time) / (next->time - prev->time);
    return blend(value(*prev), value(*next), f);
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    // Key times are not clamped, so keys at 0 and 2 are only half blended at t = 1.
    t = Mathf::Clamp01(t);
    Color c = Color::white();
    if (!colorKeys_.empty()) {
        c = EvaluateKeys(
            colorKeys_, t, mode, [](const GradientColorKey& k) { return k.color; },
            [](const Color& a, const Color& b, float f) { return Color::LerpUnclamped(a, b, f); });
    }
    c.a = 1.0f;
    if (!alphaKeys_.empty()) {
        c.a = EvaluateKeys(
            alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
    }
    return c;
}

// Floats are compared exactly, and the order of keys with equal times counts.
bool operator==(const Gradient& a, const Gradient& b) {
    if (a.mode != b.mode || a.colorKeys_.size() != b.colorKeys_.size() || a.alphaKeys_.size() != b.alphaKeys_.size())
        return false;
    for (size_t i = 0; i < a.colorKeys_.size(); ++i)
        if (a.colorKeys_[i].color != b.colorKeys_[i].color || a.colorKeys_[i].time != b.colorKeys_[i].time)
            return false;
    for (size_t i = 0; i < a.alphaKeys_.size(); ++i)
        if (a.alphaKeys_[i].alpha != b.alphaKeys_[i].alpha || a.alphaKeys_[i].time != b.alphaKeys_[i].time)
            return false;
    return true;
}

}  // namespace platform

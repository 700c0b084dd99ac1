/*
 * Builds, samples and serialises keyframed float curves. Keys are kept sorted by time, which the
 * binary search in Evaluate depends on, and keys with equal times keep the order they were given
 * in. A curve decoded from a number or from pairs becomes ordinary keys with tangents, so encoding
 * it writes the keyed object form.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

namespace {
// Keys that share a time have no finite slope between them, so they get 0 and the division is
// skipped.
float Slope(const Keyframe& a, const Keyframe& b) {
    return b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0;
}
}  // namespace

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) { return Polyline({{t0, v0}, {t1, v1}}); }

AnimationCurve AnimationCurve::Polyline(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    for (auto [t, v] : points) keys.push_back(Keyframe{t, v, 0, 0});
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (size_t i = 0; i < keys.size(); ++i) {
        // Both ends of a segment get its slope, which makes the cubic a straight line: (0, 0) and
        // (2, 10) both get 5.
        if (i > 0) keys[i].inTangent = Slope(keys[i - 1], keys[i]);
        if (i + 1 < keys.size()) keys[i].outTangent = Slope(keys[i], keys[i + 1]);
    }
    AnimationCurve c;
    c.keys_ = std::move(keys);
    return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key after time. The checks above leave time strictly between the end keys,
    // so that key exists and has one before it; of several keys at one time, the last starts the
    // segment.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite tangent would spoil the sum below, and one on either side is enough to make the
    // segment a step.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor dt. Between (0, 0) and
    // (2, 10) with tangents 5, time 0.5 gives s = 0.25 and 1.40625 + 1.5625 - 0.46875 = 2.5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    if (a.keys_.size() != b.keys_.size()) return false;
    for (size_t i = 0; i < a.keys_.size(); ++i) {
        const Keyframe &x = a.keys_[i], &y = b.keys_[i];
        if (x.time != y.time || x.value != y.value || x.inTangent != y.inTangent || x.outTangent != y.outTangent)
            return false;
    }
    return true;
}

namespace {
Json TangentJson(float t) {
    // JSON numbers cannot express infinity, so it travels as a string that TangentFrom reads back.
    if (std::isinf(t)) return t > 0 ? "inf" : "-inf";
    return Fields::FloatForJson(t);
}
bool TangentFrom(const Json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (j.is_string() && (j == "inf" || j == "-inf")) {
        out = j == "inf" ? INFINITY : -INFINITY;
        return true;
    }
    return false;
}
}  // namespace

namespace {
Json EncodeValue(Fields&, const AnimationCurve& curve) {
    Json arr = Json::array();
    for (auto& k : curve.keys())
        arr.push_back(Json{{"time", Fields::FloatForJson(k.time)},
                           {"value", Fields::FloatForJson(k.value)},
                           {"inTangent", TangentJson(k.inTangent)},
                           {"outTangent", TangentJson(k.outTangent)}});
    return arr;
}
}  // namespace

void FieldCodec<AnimationCurve>::Encode(Fields& f, const AnimationCurve& curve, Json& out) { out = EncodeValue(f, curve); }

// The curve is assigned only after the whole value has been read, so a failed decode leaves it as
// it was.
bool FieldCodec<AnimationCurve>::Decode(Fields&, const Json& j, AnimationCurve& curve, std::string_view) {
    if (float v = 0; detail::ReadFloat(j, v)) {
        curve = AnimationCurve::Constant(v);
        return true;
    }
    if (j.is_number()) return false;
    if (!j.is_array()) return false;
    // An empty array passes this test too and yields a curve without keys. An array mixing pairs
    // and objects fails it and is rejected by the object loop.
    if (std::all_of(j.begin(), j.end(), [](const Json& k) { return k.is_array(); })) {
        std::vector<std::pair<float, float>> points;
        for (auto& k : j) {
            float t = 0, v = 0;
            if (k.size() != 2 || !detail::ReadFloat(k[0], t) || !detail::ReadFloat(k[1], v)) return false;
            points.emplace_back(t, v);
        }
        curve = AnimationCurve::Polyline(points);
        return true;
    }
    std::vector<Keyframe> keys;
    for (auto& k : j) {
        Keyframe key{0, 0, 0, 0};
        if (!k.is_object() || !k.contains("time") || !detail::ReadFloat(k["time"], key.time) || !k.contains("value") ||
            !detail::ReadFloat(k["value"], key.value))
            return false;
        if (k.contains("inTangent") && !TangentFrom(k["inTangent"], key.inTangent)) return false;
        if (k.contains("outTangent") && !TangentFrom(k["outTangent"], key.outTangent)) return false;
        keys.push_back(key);
    }
    curve.SetKeys(std::move(keys));
    return true;
}

}  // namespace platform

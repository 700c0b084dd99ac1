#pragma once
#include <vector>

#include "platform/data/fields.h"

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per second) on either side; an infinite out-tangent holds the value until the
    // next key.
    float inTangent = 0;
    float outTangent = 0;
};

// A float over time: cubic Hermite segments between keys, constant before the first key and after
// the last. Keys given as plain [time, value] pairs get tangents that make straight segments.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    static AnimationCurve Constant(float value) { return Linear(0, value, 1, value); }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Straight segments through the points.
    static AnimationCurve Polyline(const std::vector<std::pair<float, float>>& points);
    // Flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Sorted by time.
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b);

private:
    std::vector<Keyframe> keys_;
};

// Authored as [[time, value], ...] (straight segments) or [{"time", "value", "inTangent",
// "outTangent"}, ...]; a single number is a constant curve.
template <>
struct FieldCodec<AnimationCurve> {
    static void Encode(Fields& f, const AnimationCurve& curve, Json& out);
    static bool Decode(Fields& f, const Json& j, AnimationCurve& curve, std::string_view key);
};

}  // namespace platform

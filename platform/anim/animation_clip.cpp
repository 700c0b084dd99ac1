/*
 * Turns JSON into animation clips and puts their values onto nodes. FromJson reads each curve into
 * a Binding of node path, property and keys; numbers become one AnimationCurve per component,
 * while flags and sprites stay lists of steps. Binding::Sample gives the Value at a time, Blend
 * mixes two of them, and Apply writes one to a node. SampleAnimation does this for a whole clip
 * without blending. A curve or event that cannot be read is logged and left out, and the rest of
 * the clip still loads.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

namespace {

// Shortest clip length, one sixtieth of a second, so a clip with no keys or a length of 0 still
// has a positive length.
constexpr float kMinLength = 1.0f / 60.0f;

// Reads one number or an array of one to four into out, which needs room for four. n is the count
// read; on false, out may be partly written.
bool ReadNumbers(const Json& j, float* out, int& n) {
    if (j.is_number()) {
        out[0] = j.get<float>();
        n = 1;
        return true;
    }
    if (!j.is_array() || j.empty() || j.size() > 4) return false;
    n = 0;
    for (auto& e : j) {
        if (!e.is_number()) return false;
        out[n++] = e.get<float>();
    }
    return true;
}

const std::pair<std::string_view, AnimatedProperty> kProperties[] = {
    {"position", AnimatedProperty::Position}, {"rotationZ", AnimatedProperty::RotationZ},
    {"scale", AnimatedProperty::Scale},       {"active", AnimatedProperty::Active},
    {"sprite", AnimatedProperty::Sprite},     {"color", AnimatedProperty::Color},
};

// Rebuilds straight-segment tangents, or flat / stepped ones.
AnimationCurve MakeCurve(const std::vector<std::pair<float, float>>& points, std::string_view interpolation) {
    AnimationCurve c = AnimationCurve::Polyline(points);
    if (interpolation == "linear") return c;
    std::vector<Keyframe> keys = c.keys();
    for (auto& k : keys) {
        // Infinite tangents ask for a step between keys; the zero ones, used for "smooth", make
        // the curve flat at each key.
        if (interpolation == "constant")
            k.inTangent = k.outTangent = INFINITY;
        else
            k.inTangent = k.outTangent = 0;
    }
    return AnimationCurve(std::move(keys));
}

// Gives the value of the last key at or before time; keys must be sorted by time. Before the first
// key that key's value holds, and an empty list gives T{}. With keys (0, false) and (0.5, true),
// time 0.4 gives false and 0.5 gives true. Of several keys at one time the last wins.
template <class T>
T StepValue(const std::vector<std::pair<float, T>>& keys, float time) {
    if (keys.empty()) return T{};
    T v = keys.front().second;
    for (auto& [t, value] : keys) {
        if (t > time) break;
        v = value;
    }
    return v;
}

// Reads a plain event argument. Null leaves arg at its defaults and is accepted; an array or
// object gives false.
bool ReadArg(const Json& j, CallbackArg& arg) {
    if (j.is_null()) return true;
    if (j.is_boolean()) {
        arg.kind = CallbackArg::Kind::Bool;
        arg.b = j.get<bool>();
    } else if (j.is_number_integer()) {
        arg.kind = CallbackArg::Kind::Int;
        arg.i = j.get<int>();
        // An integer fills f as well: 2 gives i = 2 and f = 2, whereas 2.0 parses as a float and
        // sets only f.
        arg.f = static_cast<float>(arg.i);
    } else if (j.is_number()) {
        arg.kind = CallbackArg::Kind::Float;
        arg.f = j.get<float>();
    } else if (j.is_string()) {
        arg.kind = CallbackArg::Kind::String;
        arg.s = j.get<std::string>();
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Gives null only when the top level is not an object. file is used just to name the source in log
// messages. A loop entry that is not a boolean counts as false.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, const std::string& file) {
    if (!json.is_object()) {
        Log::Error(file, ": an animation clip is a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    if (json.contains("name") && json["name"].is_string()) clip->SetName(json["name"].get<std::string>());
    if (json.contains("loop")) clip->loop_ = json["loop"].is_boolean() && json["loop"].get<bool>();
    // Latest time seen among keys and events; it becomes the clip's length when the JSON gives
    // none.
    float lastKey = 0;
    if (auto it = json.find("curves"); it != json.end() && it->is_array()) {
        for (size_t ci = 0; ci < it->size(); ++ci) {
            const Json& c = (*it)[ci];
            const std::string where = file + ": curve " + std::to_string(ci);
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
                Log::Error(where, " needs a property");
                continue;
            }
            Binding b;
            // A missing path becomes an empty one, which SampleAnimation takes as the root itself.
            b.path = c.contains("path") && c["path"].is_string() ? c["path"].get<std::string>() : "";
            const std::string prop = c["property"].get<std::string>();
            auto p =
                std::find_if(std::begin(kProperties), std::end(kProperties), [&](auto& e) { return e.first == prop; });
            if (p == std::end(kProperties)) {
                Log::Error(where, ": unknown property \"", prop, "\"");
                continue;
            }
            b.property = p->second;
            std::string interpolation = c.contains("interpolation") && c["interpolation"].is_string()
                                            ? c["interpolation"].get<std::string>()
                                            : "linear";
            if (interpolation != "linear" && interpolation != "constant" && interpolation != "smooth") {
                Log::Error(where, ": unknown interpolation \"", interpolation, "\"; linear used");
                interpolation = "linear";
            }
            const Json* keys = c.contains("keys") && c["keys"].is_array() ? &c["keys"] : nullptr;
            if (!keys || keys->empty()) {
                Log::Error(where, " has no keys");
                continue;
            }
            // Component count of the first key; later keys must match it, because each component
            // becomes a curve of its own.
            int width = -1;
            std::vector<std::vector<std::pair<float, float>>> points;
            bool ok = true;
            for (auto& k : *keys) {
                if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
                    ok = false;
                    break;
                }
                const float t = k[0].get<float>();
                lastKey = std::max(lastKey, t);
                const Json& v = k[1];
                if (b.property == AnimatedProperty::Active) {
                    if (!v.is_boolean())
                        ok = false;
                    else
                        b.flags.emplace_back(t, v.get<bool>());
                    continue;
                }
                if (b.property == AnimatedProperty::Sprite) {
                    if (!v.is_string() && !v.is_null()) {
                        ok = false;
                        continue;
                    }
                    std::shared_ptr<Sprite> sprite;
                    if (v.is_string()) {
                        // Named in authored data: a missing image shows as its placeholder.
                        sprite = Resources::Load<Sprite>(v.get<std::string>());
                        if (!sprite) sprite = Sprite::Placeholder(v.get<std::string>());
                    }
                    // A null key stores an empty sprite, with which Apply clears the renderer's
                    // sprite.
                    b.sprites.emplace_back(t, std::move(sprite));
                    continue;
                }
                float numbers[4] = {0, 0, 0, 1};
                int n = 0;
                if (b.property == AnimatedProperty::Color) {
                    Color col;
                    if (!detail::ColorFromJson(v, col)) {
                        ok = false;
                        continue;
                    }
                    numbers[0] = col.r, numbers[1] = col.g, numbers[2] = col.b, numbers[3] = col.a;
                    // A colour fills four channels, whatever form of it ColorFromJson accepted.
                    n = 4;
                } else if (!ReadNumbers(v, numbers, n)) {
                    ok = false;
                    continue;
                }
                // Required component count: one for a rotation, four for a colour. -1 stands for
                // position and scale, which take two or three.
                const int want =
                    b.property == AnimatedProperty::RotationZ ? 1 : (b.property == AnimatedProperty::Color ? 4 : -1);
                if ((want > 0 && n != want) || (want < 0 && n != 2 && n != 3) || (width >= 0 && n != width)) {
                    ok = false;
                    continue;
                }
                width = n;
                points.resize(static_cast<size_t>(n));
                // Splits the key by component: position keys [0, [1, 2]] and [1, [3, 4]] give
                // points[0] = (0, 1), (1, 3) and points[1] = (0, 2), (1, 4).
                for (int i = 0; i < n; ++i) points[static_cast<size_t>(i)].emplace_back(t, numbers[i]);
            }
            // One bad key drops the whole curve, not just that key.
            if (!ok) {
                Log::Error(where, " (", b.path, " ", prop, "): keys must be [time, value] with values of one kind");
                continue;
            }
            auto byTime = [](auto& a, auto& b2) { return a.first < b2.first; };
            // StepValue stops at the first key past the time, so it needs this order; a stable
            // sort keeps keys of equal time as they stood in the file.
            std::stable_sort(b.flags.begin(), b.flags.end(), byTime);
            std::stable_sort(b.sprites.begin(), b.sprites.end(), byTime);
            // Flags and sprites always step; stepped numbers keep their exact key values.
            for (auto& pts : points) b.channels.push_back(MakeCurve(pts, interpolation));
            clip->bindings_.push_back(std::move(b));
        }
    }
    if (auto it = json.find("events"); it != json.end() && it->is_array()) {
        for (auto& e : *it) {
            Event ev;
            // Each field is checked before it is read. e.value turns a missing arg into null,
            // which ReadArg accepts.
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
                !e["function"].is_string() || !ReadArg(e.value("arg", Json()), ev.arg)) {
                Log::Error(file, ": an event needs a time, a function and an optional plain arg");
                continue;
            }
            ev.time = e["time"].get<float>();
            ev.function = e["function"].get<std::string>();
            lastKey = std::max(lastKey, ev.time);
            clip->events_.push_back(std::move(ev));
        }
        // Events at the same time keep their order from the file.
        std::stable_sort(clip->events_.begin(), clip->events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    float length = lastKey;
    if (json.contains("length")) {
        if (json["length"].is_number())
            length = json["length"].get<float>();
        else
            Log::Error(file, ": length is not a number");
    }
    // A given length wins even over later keys: keys up to 1 with a length of 0.5 give 0.5.
    clip->length_ = std::max(kMinLength, length);
    return clip;
}

// Fills only the part of Value that fits the property: flag, sprite, or v with its count. The
// other parts keep their defaults.
AnimationClip::Value AnimationClip::Binding::Sample(float time) const {
    Value out;
    switch (property) {
        case AnimatedProperty::Active:
            out.flag = StepValue(flags, time);
            break;
        case AnimatedProperty::Sprite:
            out.sprite = StepValue(sprites, time);
            break;
        default:
            out.count = static_cast<int>(channels.size());
            for (int i = 0; i < out.count && i < 4; ++i) out.v[i] = channels[static_cast<size_t>(i)].Evaluate(time);
    }
    return out;
}

AnimationClip::Value AnimationClip::Blend(AnimatedProperty property, const Value& a, const Value& b, float w) {
    if (w <= 0) return a;
    if (w >= 1) return b;
    Value out = w < 0.5f ? a : b;
    if (property == AnimatedProperty::Active || property == AnimatedProperty::Sprite) return out;
    if (a.count != b.count) return out;
    // Rotation goes through LerpAngle because degrees wrap around at 360.
    for (int i = 0; i < a.count; ++i)
        out.v[i] = property == AnimatedProperty::RotationZ ? Mathf::LerpAngle(a.v[i], b.v[i], w)
                                                           : Mathf::Lerp(a.v[i], b.v[i], w);
    return out;
}

// Calls a setter only when the value differs from the node's own, so sampling an unchanged pose
// again sets nothing. A null target is skipped, and so is a sprite or colour on a node without a
// SpriteRenderer.
void AnimationClip::Apply(Node* target, AnimatedProperty property, const Value& value) {
    if (!target) return;
    switch (property) {
        case AnimatedProperty::Position: {
            Vector3 p = target->localPosition();
            // A two-component value keeps the node's own z; scale does the same.
            Vector3 q{value.v[0], value.v[1], value.count >= 3 ? value.v[2] : p.z};
            if (!(p == q)) target->SetLocalPosition(q);
            break;
        }
        case AnimatedProperty::Scale: {
            Vector3 s = target->localScale();
            Vector3 q{value.v[0], value.v[1], value.count >= 3 ? value.v[2] : s.z};
            if (!(s == q)) target->SetLocalScale(q);
            break;
        }
        case AnimatedProperty::RotationZ: {
            // Replaces the whole local rotation, so a tilt about x or y does not survive.
            const Quaternion q = Quaternion::Euler(0, 0, value.v[0]);
            const Quaternion& r = target->localRotation();
            if (q.x != r.x || q.y != r.y || q.z != r.z || q.w != r.w) target->SetLocalRotation(q);
            break;
        }
        case AnimatedProperty::Active:
            if (target->activeSelf() != value.flag) target->SetActive(value.flag);
            break;
        case AnimatedProperty::Sprite:
            if (auto* r = target->GetComponent<SpriteRenderer>(); r && r->sprite() != value.sprite)
                r->SetSprite(value.sprite);
            break;
        case AnimatedProperty::Color:
            if (auto* r = target->GetComponent<SpriteRenderer>()) {
                Color c{value.v[0], value.v[1], value.v[2], value.v[3]};
                if (r->color() != c) r->SetColor(c);
            }
            break;
    }
}

// Poses the nodes under root. time goes to the curves as given, with no looping or clamping to the
// length here. Bindings run in file order, so of two for the same node and property the later one
// stays.
void AnimationClip::SampleAnimation(Node* root, float time) const {
    if (!root) return;
    for (auto& b : bindings_) Apply(b.path.empty() ? root : root->Find(b.path), b.property, b.Sample(time));
}

namespace {
// Exists for its initializer, which registers the clip loader with Resources during static
// initialization. JSON that cannot be loaded gives a null clip.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Resources::RegisterLoader<AnimationClip>([](const std::string& path) -> std::shared_ptr<AnimationClip> {
        auto json = Resources::LoadJson(path);
        return json ? AnimationClip::FromJson(*json, path) : nullptr;
    });
    return true;
}();
}  // namespace

}  // namespace platform

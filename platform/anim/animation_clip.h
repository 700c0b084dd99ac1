#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/core/color.h"
#include "platform/core/json_fwd.h"
#include "platform/data/component_registry.h"
#include "platform/resources/resources.h"

namespace platform {

class Node;
class Sprite;

enum class AnimatedProperty { Position, RotationZ, Scale, Active, Sprite, Color };

// Keyframed values for nodes below an animator, by path relative to the animator's node ("" is
// the node itself), read from JSON:
//   { "length": 1, "loop": true,
//     "curves": [ {"path": "Body", "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 0.2]]]},
//                 {"path": "Body", "property": "rotationZ", "keys": [[0, 0], [1, 360]], "interpolation": "linear"},
//                 {"path": "Eyes", "property": "active", "keys": [[0, true], [0.9, false]]},
//                 {"path": "Face", "property": "sprite", "keys": [[0, "Sprites/Face/a"], [0.5, "Sprites/Face/b"]]},
//                 {"path": "Face", "property": "color", "keys": [[0, "#FFFFFF"], [1, [1, 0, 0, 0.5]]]} ],
//     "events": [ {"time": 0.9, "function": "OnDoneEat", "arg": 1} ] }
// Numbers interpolate ("linear", the default; "constant" steps; "smooth" eases in and out at every
// key); active flags and sprites step. A position or scale keyed with two numbers leaves z alone.
// Sprite and colour keys go to the SpriteRenderer of the bound node. The length defaults to the
// last key's time. Events call an operation registered by name on the animator's node.
class AnimationClip : public Asset {
public:
    // One property's value at one time.
    struct Value {
        int count = 0;  // numbers used in v: 2 or 3 for position and scale, 1 for the angle, 4 for colour
        float v[4] = {0, 0, 0, 0};
        bool flag = false;
        std::shared_ptr<Sprite> sprite;
    };
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::Position;
        std::vector<AnimationCurve> channels;  // x, y(, z) / angle / r, g, b, a
        std::vector<std::pair<float, bool>> flags;
        std::vector<std::pair<float, std::shared_ptr<Sprite>>> sprites;

        Value Sample(float time) const;
    };
    struct Event {
        float time = 0;
        std::string function;
        CallbackArg arg;
    };

    std::string_view TypeName() const override { return "AnimationClip"; }

    // Problems are logged against `file`; null when the JSON is not a clip at all.
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, const std::string& file);

    // Seconds; never below 1/60 s, so a state always has a duration.
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Binding>& bindings() const { return bindings_; }
    const std::vector<Event>& events() const { return events_; }

    // Writes the clip's values at `time` (seconds into the clip) onto the nodes below `root`.
    void SampleAnimation(Node* root, float time) const;
    // Writes one value onto its target node (or the node's SpriteRenderer); unchanged values are
    // not written again, so a still pose does not keep moving transforms.
    static void Apply(Node* target, AnimatedProperty property, const Value& value);
    // Numbers blend linearly (the angle the short way round); flags and sprites switch at w = 0.5.
    static Value Blend(AnimatedProperty property, const Value& a, const Value& b, float w);

private:
    friend class Animator;
    float length_ = 1;
    bool loop_ = false;
    std::vector<Binding> bindings_;
    std::vector<Event> events_;
};

}  // namespace platform

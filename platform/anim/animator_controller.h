#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/json_fwd.h"
#include "platform/resources/resources.h"

namespace platform {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0.25f;
    bool hasFixedDuration = true;     // seconds; otherwise a fraction of the source state's length
    float offset = 0;                 // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> motion;  // none: a still state one second long
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorStateTransition> transitions;
    // State hooks as authored: {"type": ..., fields...}; each animator makes its own instances.
    std::vector<Json> behaviours;

    float clipLength() const { return motion ? motion->length() : 1.0f; }
};

struct AnimatorControllerLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    int FindState(std::string_view name) const;
};

// A state machine authored as JSON (Resources::Load<AnimatorController>("Animations/Hero")):
//   { "parameters": [ {"name": "IsRunning", "type": "Bool"}, {"name": "ctr", "type": "Float", "default": 2},
//                     {"name": "Jump", "type": "Trigger"}, {"name": "Mood", "type": "Int"} ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Idle",
//       "states": [ { "name": "Idle", "tag": "rest", "clip": "Animations/Hero/Idle", "speed": 1,
//                     "loop": true, "behaviours": [ {"type": "SomeHook", "m_field": 1} ],
//                     "transitions": [ { "to": "Run", "conditions": [ {"parameter": "IsRunning", "mode": "If"} ],
//                                        "hasExitTime": false, "exitTime": 1, "duration": 0.25,
//                                        "fixedDuration": true, "offset": 0 } ] } ],
//       "anyStateTransitions": [ { "to": "Jump", "conditions": [ {"parameter": "Jump", "mode": "If"} ],
//                                  "canTransitionToSelf": false } ] } ] }
// A clip is a path to an AnimationClip file or an inline clip object; a state loops when "loop"
// says so, else when its clip does. Condition modes: If / IfNot (bools and triggers), Greater /
// Less (floats and ints, against "threshold"), Equals / NotEqual (ints). Mistakes are logged with
// the file and skipped; a transition that has neither an exit time nor a condition is refused.
class AnimatorController : public Asset {
public:
    std::string_view TypeName() const override { return "AnimatorController"; }

    static std::shared_ptr<AnimatorController> FromJson(const Json& json, const std::string& file);

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    int FindParameter(std::string_view name) const;
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    // Every clip its states use, once each, in state order.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
};

}  // namespace platform

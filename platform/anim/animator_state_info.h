#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AnimationClip;

// A snapshot of one layer's state. A layer without a state reads name "" and matches nothing.
struct AnimatorStateInfo {
    std::string name;      // the state's own name
    std::string fullPath;  // "Layer.State"
    std::string tag;
    // 1 per full play; keeps growing past 1 (a one-shot state holds its last frame meanwhile).
    float normalizedTime = 0;
    // Seconds for one play at the state's speed.
    float length = 0;
    float speed = 1;
    bool loop = false;

    bool valid() const { return !name.empty(); }
    bool IsName(std::string_view n) const { return valid() && (n == name || n == fullPath); }
    bool IsTag(std::string_view t) const { return valid() && t == tag; }
};

struct AnimatorClipInfo {
    std::shared_ptr<AnimationClip> clip;
    float weight = 1;
};

// Progress of a layer's running cross-fade.
struct AnimatorTransitionInfo {
    float normalizedTime = 0;  // 0 at the start, 1 when done
    float duration = 0;        // seconds
};

}  // namespace platform

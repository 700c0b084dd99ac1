#pragma once
#include <string_view>

#include "platform/anim/animator.h"

// State-machine queries on layer 0.
class AnimatorExtensions {
public:
    static bool HasParameterOfType(const platform::Animator* self, std::string_view name,
                                   platform::AnimatorControllerParameterType type);
    static bool IsPlayingTag(const platform::Animator* self, std::string_view tag);
    // Not while a transition runs, even past normalised time 1.
    static bool HasFinishedPlayingAnim(const platform::Animator* self, std::string_view tag);
};

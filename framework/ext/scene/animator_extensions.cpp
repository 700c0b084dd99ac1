/*
 * Answers yes-or-no questions about an animator, with null counting as no; state queries fetch the
 * current state afresh on each call.
 */
#include "framework/ext/scene/animator_extensions.h"

bool AnimatorExtensions::HasParameterOfType(const platform::Animator* self, std::string_view name,
                                            platform::AnimatorControllerParameterType type) {
    if (!self) return false;
    // Name and type must both match, so a same-named parameter of another type does not count.
    for (auto& p : self->parameters())
        if (p.type == type && p.name == name) return true;
    return false;
}

bool AnimatorExtensions::IsPlayingTag(const platform::Animator* self, std::string_view tag) {
    return self && self->GetCurrentAnimatorStateInfo(0).IsTag(tag);
}

bool AnimatorExtensions::HasFinishedPlayingAnim(const platform::Animator* self, std::string_view tag) {
    if (!self) return false;
    auto info = self->GetCurrentAnimatorStateInfo(0);
    // Time 1.0 marks one full pass; the tag check keeps another finished state from counting.
    return info.normalizedTime >= 1.0f && !self->IsInTransition(0) && info.IsTag(tag);
}

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

// Steps a character's state machine by hand and plays its states by id with a cross-fade.
class ZovAnimationBase : public platform::Behaviour {
    QLLBY_COMPONENT(ZovAnimationBase)

public:
    void Describe(platform::Fields& f) override;

    void InitAnimation() { DefaultAnims.clear(); }
    void SetDefaultAnim(const std::string& id) { DefaultAnims.push_back(id); }
    void SetDefaultAnim(const std::vector<std::string>& ids);
    // The first default, or a random one of two or more; empty without any.
    std::string DefaultAnim() const;

    // Only while the controller is enabled and its node active.
    void UpdateAnimation(float dt);
    // A state already playing restarts `startFromFrame` seconds in; any other state starts at that
    // normalised time, cross-faded over `transitionTime` (a fraction of the state's length), or at
    // once when it starts exactly at its end (1).
    void Play(std::string_view id, float startFromFrame, float transitionTime);
    void PlayAnimation(std::string_view id, float transitionTime) { Play(id, 0, transitionTime); }
    void PlayFromFrame(std::string_view id, float startFromFrame) { Play(id, startFromFrame, 0); }
    void PlayFromFrame(std::string_view id, float startFromFrame, float transitionTime) {
        Play(id, startFromFrame, transitionTime);
    }
    void PlayDefaultAnimation(float transitionTime) { Play(DefaultAnim(), 0, transitionTime); }
    void Stop();
    void StopCompletely();

    // The name of the clip playing on layer 0; empty when none.
    std::string CurrentClipName() const;
    platform::Animator* Controller() const;

    platform::Ref<platform::Animator> m_animator;
    float m_transitionBetweenAnim = 0.1f;
    std::vector<std::string> DefaultAnims;

private:
    bool CanPlay() const;
};

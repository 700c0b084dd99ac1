#pragma once
#include <vector>

#include "platform/core/app.h"
#include "platform/core/object.h"

namespace platform {

class Animator;

// Steps every enabled animator in Normal mode once per frame, after the behaviours' Update
// (AppPhase::AfterUpdate), by the frame's game time, in the order they were enabled.
class AnimationEngine : public App::ServiceBase {
public:
    explicit AnimationEngine(App& app);
    static AnimationEngine& Of(App& app);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t animatorCount() const { return animators_.size(); }

private:
    void Step(float dt);
    std::vector<Ref<Animator>> animators_;
};

}  // namespace platform

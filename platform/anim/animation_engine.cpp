/*
 * Keeps the list of animators and drives it from an app hook that the constructor installs, so the
 * first Of call both creates the service and starts the stepping.
 */
#include "platform/anim/animation_engine.h"

#include <algorithm>

#include "platform/anim/animator.h"

namespace platform {

AnimationEngine::AnimationEngine(App& app) {
    app.AddHook(AppPhase::AfterUpdate, [this, &app] { Step(app.deltaTime()); });
}

AnimationEngine& AnimationEngine::Of(App& app) {
    if (auto* e = app.Service<AnimationEngine>()) return *e;
    return app.AddService(std::make_unique<AnimationEngine>(app));
}

void AnimationEngine::Add(Animator* animator) {
    Ref<Animator> r(animator);
    if (std::find(animators_.begin(), animators_.end(), r) == animators_.end()) animators_.push_back(r);
}

void AnimationEngine::Remove(Animator* animator) { std::erase(animators_, Ref<Animator>(animator)); }

void AnimationEngine::Step(float dt) {
    // Animators enabled during the pass wait for the next frame.
    auto snapshot = animators_;
    for (auto& r : snapshot) {
        Animator* a = r.Get();
        // The snapshot can still hold an animator that was destroyed or disabled earlier in this
        // pass, so each entry is checked again here.
        if (a && a->isActiveAndEnabled() && a->updateMode() == AnimatorUpdateMode::Normal) a->Update(dt);
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return r.Get() == nullptr; });
}

}  // namespace platform

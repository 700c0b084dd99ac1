#include "platform/particles/particle_engine.h"

#include <algorithm>

#include "platform/particles/particle_system.h"

namespace platform {

ParticleEngine::ParticleEngine(App& app) {
    app.AddHook(AppPhase::AfterLate, [this, &app] { Step(app); });
}

ParticleEngine& ParticleEngine::Of(App& app) {
    if (auto* e = app.Service<ParticleEngine>()) return *e;
    return app.AddService(std::make_unique<ParticleEngine>(app));
}

void ParticleEngine::Add(ParticleSystem* system) {
    Ref<ParticleSystem> r(system);
    if (std::find(systems_.begin(), systems_.end(), r) == systems_.end()) systems_.push_back(r);
}

void ParticleEngine::Remove(ParticleSystem* system) { std::erase(systems_, Ref<ParticleSystem>(system)); }

void ParticleEngine::Step(App& app) {
    // A stop action may destroy systems (even at once) or enable new ones: walk a snapshot.
    // Sub-emitters go after the systems that feed them, so what a parent emits into them this
    // frame joins them this frame.
    auto snapshot = systems_;
    for (int pass = 0; pass < 2; ++pass)
        for (auto& r : snapshot) {
            ParticleSystem* ps = r.Get();
            if (!ps || !ps->isActiveAndEnabled() || ps->IsSubEmitterOfParent() != (pass == 1)) continue;
            ps->Step(ps->main().useUnscaledTime ? app.unscaledDeltaTime() : app.deltaTime());
        }
    std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return r.Get() == nullptr; });
}

}  // namespace platform

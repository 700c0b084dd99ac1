#pragma once
#include <vector>

#include "platform/core/app.h"
#include "platform/core/object.h"

namespace platform {

class ParticleSystem;

// Steps every enabled particle system once per frame after LateUpdate (AppPhase::AfterLate), so
// emitters are where the game left them this frame and a Destroy stop action lands in the same
// frame's deferred destroys. Systems step in the order they were enabled.
class ParticleEngine : public App::ServiceBase {
public:
    explicit ParticleEngine(App& app);
    static ParticleEngine& Of(App& app);

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    size_t systemCount() const { return systems_.size(); }

private:
    void Step(App& app);
    std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace platform

/*
 * Ties scripted components to the current App: the first awake gives them a creation order,
 * registers them and queues their Start. Routines are handed to the App, which is told to stop
 * them when the node goes inactive or the behaviour is destroyed. With no current App these steps
 * are skipped and StartRoutine returns an empty handle.
 */
#include "platform/core/behaviour.h"

#include "platform/core/app.h"
#include "platform/core/log.h"

namespace platform {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    // The App's registry holds Refs, so there is nothing to unregister; it only learns to sweep.
    if (App* app = App::Current()) {
        app->routines().StopAll(this);
        app->NoteBehaviourGone();
    }
}

void Behaviour::OnFirstAwake() {
    if (App* app = App::Current()) {
        creationOrder_ = app->NextCreationOrder();
        app->RegisterBehaviour(this);
        app->QueueStart(this);
    }
}

void Behaviour::RunStart() {
    if (started_) return;
    // Set before Start runs, so a call made from inside Start returns at once.
    started_ = true;
    Start();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    App* app = App::Current();
    if (!app || !node() || !node()->IsLive() || !node()->activeInHierarchy() || IsDestroyRequested()) {
        Log::Warning("Routine couldn't be started because the game object '", node() ? node()->name() : "",
                     "' is inactive!");
        return {};
    }
    return app->routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    handle = RoutineHandle();
}

void Behaviour::StopAllRoutines() {
    if (App* app = App::Current()) app->routines().StopAll(this);
}

void Behaviour::OnNodeDeactivated() { StopAllRoutines(); }

}  // namespace platform

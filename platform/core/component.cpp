#include "platform/core/component.h"

#include "platform/core/app.h"

namespace platform {

Component::~Component() = default;

void Component::Describe(Fields&) {}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->IsLive() && node_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->IsLive() || !node_->activeInHierarchy() || destroyed_) return;
    if (enabled)
        RunAwakeAndEnable();
    else
        RunDisable();
}

void Component::RunAwakeAndEnable() {
    if (destroyed_ || !handle()->object) return;
    if (!awoken_) {
        awoken_ = true;
        OnFirstAwake();
        Awake();
    }
    // Awake may have deactivated or destroyed its own node.
    if (destroyed_ || !node_ || !node_->activeInHierarchy() || IsDestroyRequested()) return;
    if (enabled_ && !enableNotified_) {
        enableNotified_ = true;
        OnEnable();
    }
}

void Component::RunDisable() {
    if (!enableNotified_) return;
    enableNotified_ = false;
    OnDisable();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    OnNodeDeactivated();
    if (awoken_) OnDestroy();
}

void Component::DoDestroyImmediate() {
    if (!handle()->object) return;
    MarkDestroyRunning();
    const Ref<Component> self(this);
    RunDisable();
    RunDestroy();
    if (!self) return;  // a hook destroyed the node, and this with it
    if (node_ && node_->RemoveComponent(this)) return;  // deleted by the node
    // Expired but kept: a behaviour's registry entry goes dead without its destructor.
    if (App* app = App::Current()) app->NoteBehaviourGone();
    Expire();
}

}  // namespace platform

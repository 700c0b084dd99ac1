#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace platform {

class Collider2D;

// A scripted component: the per-frame hooks, routines and engine messages.
// Order: Awake and OnEnable when the node becomes live and active (in that order per component),
// Start once before the first Update (the next frame for behaviours made during a frame),
// Update and LateUpdate every frame in creation order, OnDisable, then OnDestroy.
class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    // The base versions of Update, LateUpdate and OnTriggerStay2D only note that this behaviour
    // does not use them, so the frame and the physics step stop calling them: an override must
    // not call them.
    virtual void Start() {}
    virtual void Update() { unused_ |= kUpdate; }
    virtual void LateUpdate() { unused_ |= kLateUpdate; }

    // Trigger events of the colliders on this node. On exit the other collider may be gone
    // (disabled, or destroyed: the Ref then reads null but still compares equal to Refs of it),
    // so a handler can always tell which one left.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) { unused_ |= kTriggerStay; }
    virtual void OnTriggerExit2D(const Ref<Collider2D>& /*other*/) {}
    // A particle system on this node stopped (its stop action is the callback).
    virtual void OnParticleSystemStopped() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Runs the routine at once up to its first wait. Refused (empty handle) on an inactive node.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    bool started() const { return started_; }
    // Known not to override the hook (learnt from its first call).
    bool updateUnused() const { return unused_ & kUpdate; }
    bool lateUpdateUnused() const { return unused_ & kLateUpdate; }
    bool triggerStayUnused() const { return unused_ & kTriggerStay; }
    uint64_t creationOrder() const { return creationOrder_; }

protected:
    void OnFirstAwake() override;
    void OnNodeDeactivated() override;

private:
    friend class App;
    void RunStart();

    enum : uint8_t { kUpdate = 1, kLateUpdate = 2, kTriggerStay = 4 };
    bool started_ = false;
    uint8_t unused_ = 0;
    uint64_t creationOrder_ = 0;
};

}  // namespace platform

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_state_info.h"
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/component.h"

namespace platform {

enum class AnimatorUpdateMode {
    Normal,  // stepped by the engine after Update while enabled
    Manual,  // only ever moves through Update(dt)
};

// Runs an AnimatorController on the nodes below its own.
//
// Stepping: an enabled animator in Normal mode is stepped by the engine after the behaviours'
// Update, by the frame's game time; Update(dt) steps it by hand at any time, enabled or not.
// Each step, per layer: the playing states advance (normalised time keeps growing past 1; a
// one-shot state holds its last frame), a running cross-fade progresses and ends, or the first
// transition whose conditions hold fires (any-state transitions first, then the state's own, in
// authored order), consuming the triggers it tested. Then the pose is written and the state hooks
// and clip events of the step run.
//
// Play and CrossFade switch at once: the state info, IsInTransition and the clip info read the new
// situation right after the call, while the hooks of the switch run at the start of the next step.
// OnStateUpdate runs for every state that advanced in a step and did not end in it (a cross-fade's
// destination advances from the step after the one it started in).
// During a cross-fade the current state is still the source state and IsInTransition is true. A
// normalised cross-fade duration is a fraction of the source state's length.
// A trigger stays set until a transition consumes it or it is reset.
// Disabling the animator resets it on the next enable (default states, default parameter values)
// unless keepAnimatorStateOnDisable is set.
class Animator : public Component {
    QLLBY_COMPONENT(Animator)

public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    void Update(float deltaTime);

    // Unknown names and wrong kinds log a warning and change nothing (getters then read 0/false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    bool HasState(int layer, std::string_view state) const;

    // layer -1: the first layer that has the state. Unknown states log a warning.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void PlayInFixedTime(std::string_view state, int layer = -1, float fixedTime = 0);
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    void CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running cross-fade; invalid when there is none.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

    // Holds the pose: steps do nothing until the next Play, CrossFade or Rebind.
    void StopPlayback();
    bool playbackStopped() const { return stopped_; }
    // Back to the default states and parameter values; the default states are entered on the next step.
    void Rebind();

    // This animator's own hook instances.
    template <class T>
    T* GetBehaviour() const {
        for (auto& layer : hooks_)
            for (auto& state : layer)
                for (auto& h : state)
                    if (auto* t = dynamic_cast<T*>(h.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (auto& layer : hooks_)
            for (auto& state : layer)
                for (auto& h : state)
                    if (auto* t = dynamic_cast<T*>(h.get())) out.push_back(t);
        return out;
    }

    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layer {
        int current = -1;
        double time = 0;  // normalised
        int next = -1;
        double nextTime = 0;
        bool inTransition = false;
        double elapsed = 0;        // seconds into the cross-fade
        double duration = 0;       // seconds
        bool currentFresh = true;  // entered since the last step: clip events at its start time fire
        bool nextFresh = true;
    };
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    enum class HookKind { Enter, Update, Exit };
    struct HookCall {
        HookKind kind;
        int layer;
        int state;
        AnimatorStateInfo info;
    };
    struct EventCall {
        std::string function;
        CallbackArg arg;
    };

    void EnsureReady() const;
    void BuildHooks();
    int ParamIndex(std::string_view name, AnimatorControllerParameterType type, const char* op) const;
    bool Resolve(std::string_view state, int layer, int& outLayer, int& outState, const char* op) const;
    const AnimatorState& StateAt(int layer, int state) const;
    double StateSeconds(int layer, int state) const;
    AnimatorStateInfo InfoOf(int layer, int state, double time) const;
    void Queue(HookKind kind, int layer, int state, double time);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, const AnimatorState& s, double prev, double now) const;
    const AnimatorStateTransition* FindTransition(int layer, double prev, double now) const;
    void Consume(const AnimatorStateTransition& t);
    void FinishTransition(int layer);
    void CollectEvents(int layer, int state, double prev, double now, bool fromStart,
                       std::vector<EventCall>& out) const;
    void ApplyPose();
    Node* Target(const std::string& path);
    void RunHooks(std::vector<HookCall>& calls);
    void RunEvents(const std::vector<EventCall>& events);

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;

    // Mutable so that getters on an animator nobody stepped yet still see its default states.
    mutable bool ready_ = false;
    bool needsRebind_ = false;
    bool stopped_ = false;
    std::vector<Layer> layers_;
    std::vector<Param> params_;
    std::vector<std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>>> hooks_;  // layer, state
    const AnimatorController* hooksFor_ = nullptr;
    std::vector<HookCall> pending_;
    std::unordered_map<std::string, Ref<Node>> targets_;
    std::vector<std::string> warnedEvents_;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::AnimatorUpdateMode, {"Normal", 0}, {"Manual", 1});

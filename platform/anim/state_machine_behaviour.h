#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_state_info.h"
#include "platform/core/object.h"

namespace platform {

class Animator;
class Fields;

// Declares a state hook's registered name (used in controller files) inside the class body.
#define QLLBY_STATE_MACHINE_BEHAVIOUR(Type)                          \
public:                                                              \
    static constexpr std::string_view kTypeName = #Type;             \
    std::string_view TypeName() const override { return kTypeName; } \
                                                                     \
private:

// A hook attached to a state in a controller file:
//   "behaviours": [ {"type": "AnimationCounter", "m_param": "ctr"} ]
// Every animator gets its own instances, read through Describe. OnEnable runs when the animator
// (re)starts its controller; the state calls run inside the animator's steps, after the step's
// pose is written: OnStateEnter on the step a state starts (or the first step after Play /
// CrossFade switched to it), OnStateUpdate on every step in which it advanced without ending,
// OnStateExit on the step it ends. So a hook never runs from inside a Play or Set call of game
// code, and what a hook switches takes effect from the next step.
class StateMachineBehaviour : public Object {
public:
    virtual void Describe(Fields& /*fields*/) {}
    virtual void OnEnable(Animator& /*animator*/) {}
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    template <class T>
    static bool Register() {
        return RegisterType(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    static bool RegisterType(std::string name, Factory factory);
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
    static bool IsRegistered(std::string_view name);
};

}  // namespace platform

// At namespace scope in the hook's own source file.
#define QLLBY_REGISTER_STATE_MACHINE_BEHAVIOUR(Type) \
    [[maybe_unused]] static const bool kRegisteredHook_##Type = ::platform::StateMachineBehaviour::Register<Type>()

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

namespace platform {

// One authored entry: call `method` of the first `component` on node `target` with `arg`.
struct PersistentCall {
    Ref<Node> target;
    std::string component;
    std::string method;
    CallbackArg arg;
    // When set, the invoker's own value replaces `arg` (a slider's value, say).
    bool dynamic = false;
};

// Authored callbacks plus listeners added in code. Authored entries run first, in list order;
// an entry whose target is gone is skipped. Listeners run in add order over a snapshot.
template <class... Args>
class CallbackList {
public:
    using Token = typename Event<Args...>::Token;

    Token AddListener(std::function<void(Args...)> fn) { return listeners_.Subscribe(std::move(fn)); }
    void RemoveListener(Token token) { listeners_.Unsubscribe(token); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(calls_.size()); }
    std::vector<PersistentCall>& persistentCalls() { return calls_; }
    const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
    size_t listenerCount() const { return listeners_.Count(); }

    void Invoke(Args... args) const {
        auto calls = calls_;
        for (auto& call : calls) RunCall(call, args...);
        listeners_.Invoke(args...);
    }

private:
    static void RunCall(const PersistentCall& call, Args... args) {
        Node* node = call.target.Get();
        if (!node || node->IsDestroyRequested()) return;
        Component* c = ComponentRegistry::FindOnNode(node, call.component);
        if (!c) {
            Log::Warning("callback: no ", call.component, " on ", node->Path(), " for ", call.method);
            return;
        }
        const auto* m = ComponentRegistry::FindMethod(*c, call.component, call.method);
        if (!m) {
            Log::Warning("callback: ", call.component, " has no operation ", call.method);
            return;
        }
        CallbackArg arg = call.arg;
        if constexpr (sizeof...(Args) == 1) {
            if (call.dynamic) Fill(arg, args...);
        }
        (*m)(*c, arg);
    }
    template <class A>
    static void Fill(CallbackArg& arg, const A& a) {
        if constexpr (std::is_same_v<A, float> || std::is_same_v<A, double>) {
            arg.kind = CallbackArg::Kind::Float;
            arg.f = static_cast<float>(a);
        } else if constexpr (std::is_same_v<A, bool>) {
            arg.kind = CallbackArg::Kind::Bool;
            arg.b = a;
        } else if constexpr (std::is_integral_v<A>) {
            arg.kind = CallbackArg::Kind::Int;
            arg.i = static_cast<int>(a);
        } else if constexpr (std::is_convertible_v<A, std::string>) {
            arg.kind = CallbackArg::Kind::String;
            arg.s = a;
        }
    }

    std::vector<PersistentCall> calls_;
    Event<Args...> listeners_;
};

namespace detail {
bool DecodePersistentCalls(Fields& f, const Json& j, std::vector<PersistentCall>& calls, std::string_view key);
void EncodePersistentCalls(Fields& f, const std::vector<PersistentCall>& calls, Json& out);
// Targets and node arguments inside the cloned subtree follow the clone.
void RemapPersistentCalls(const Fields& f, std::vector<PersistentCall>& calls);
}  // namespace detail

template <class... Args>
struct FieldCodec<CallbackList<Args...>> {
    static void Encode(Fields& f, const CallbackList<Args...>& list, Json& out) {
        detail::EncodePersistentCalls(f, list.persistentCalls(), out);
    }
    static bool Decode(Fields& f, const Json& j, CallbackList<Args...>& list, std::string_view key) {
        return detail::DecodePersistentCalls(f, j, list.persistentCalls(), key);
    }
    // A clone gets the authored entries only, never the listeners added in code.
    static std::vector<PersistentCall> CopyOut(const CallbackList<Args...>& list) { return list.persistentCalls(); }
    static void CopyIn(Fields& f, std::vector<PersistentCall>&& calls, CallbackList<Args...>& list) {
        detail::RemapPersistentCalls(f, calls);
        list.persistentCalls() = std::move(calls);
    }
};

}  // namespace platform

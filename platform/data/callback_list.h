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
bool DecodePersistentCall(Fields& f, const Json& j, PersistentCall& call, std::string_view key);
Json EncodePersistentCall(Fields& f, const PersistentCall& call);
}  // namespace detail

template <class... Args>
struct FieldCodec<CallbackList<Args...>> {
    static Json Encode(Fields& f, const CallbackList<Args...>& list) {
        Json arr = Json::array();
        for (auto& c : list.persistentCalls()) arr.push_back(detail::EncodePersistentCall(f, c));
        return arr;
    }
    static bool Decode(Fields& f, const Json& j, CallbackList<Args...>& list, std::string_view key) {
        if (!j.is_array()) return false;
        auto& calls = list.persistentCalls();
        calls.clear();
        calls.reserve(j.size());  // pending refs point into this vector: no reallocation after
        bool ok = true;
        for (auto& e : j) {
            calls.emplace_back();
            if (!detail::DecodePersistentCall(f, e, calls.back(), key)) {
                calls.pop_back();
                ok = false;
            }
        }
        return ok;
    }
};

}  // namespace platform

#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// An observable value. Writing Value does not notify; Next writes and notifies, also when the
// value did not change.
//
// Callbacks have no equality of their own here, so a callback's identity is the Observer handle
// made from it: keep the handle to Unsubscribe later. Subscribing one handle twice holds it twice.
template <class T>
class WObservable {
public:
    class Observer {
    public:
        Observer() = default;
        template <class F, class = std::enable_if_t<std::is_invocable_v<F&, T> &&
                                                    !std::is_same_v<std::remove_cvref_t<F>, Observer>>>
        Observer(F&& f)  // NOLINT(google-explicit-constructor): a lambda reads as a callback
            : fn_(std::make_shared<std::function<void(T)>>(std::forward<F>(f))) {}

        void operator()(T v) const {
            if (fn_ && *fn_) (*fn_)(std::move(v));
        }
        explicit operator bool() const { return fn_ && *fn_; }
        friend bool operator==(const Observer& a, const Observer& b) { return a.fn_ == b.fn_; }

    private:
        std::shared_ptr<const std::function<void(T)>> fn_;
    };

    WObservable() = default;
    explicit WObservable(T v) : Value(std::move(v)) {}

    T Value{};

    void Subscribe(Observer observer) { _observers.push_back(std::move(observer)); }
    // Removes the last occurrence of this handle; nothing when it is not subscribed.
    void Unsubscribe(const Observer& observer) {
        auto it = std::find(_observers.rbegin(), _observers.rend(), observer);
        if (it != _observers.rend()) _observers.erase(std::next(it).base());
    }
    void Clear() { _observers.clear(); }
    size_t ObserverCount() const { return _observers.size(); }

    void Next(T v) {
        Value = std::move(v);
        Broadcast();
    }
    // Calls every callback in subscription order with the value as it was when the broadcast
    // began. The callbacks called are those subscribed at that moment: a callback may subscribe,
    // unsubscribe or clear, and that takes effect from the next broadcast.
    void Broadcast() {
        if (_observers.empty()) return;
        const std::vector<Observer> snapshot = _observers;
        const T value = Value;
        for (const Observer& o : snapshot) o(value);
    }

private:
    std::vector<Observer> _observers;
};

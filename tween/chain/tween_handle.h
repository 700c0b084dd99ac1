#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/object.h"
#include "tween/chain/i_tween.h"

// How chainers and chunks hold a tween. Tweens built in code are shared (the registry and every
// chunk holding one keep it alive); a tween that is a scene component belongs to its node and is
// held weakly, so once the component is destroyed the handle reads empty and the tween counts as
// finished. Two handles are equal when they hold the same tween.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class T, class = std::enable_if_t<std::is_base_of_v<ITween, T>>>
    TweenHandle(std::shared_ptr<T> tween)  // NOLINT(google-explicit-constructor)
        : owned_(std::move(tween)) {}
    // For tween components only; any other raw tween logs an error and gives an empty handle,
    // because nothing would own it.
    TweenHandle(ITween* component);  // NOLINT(google-explicit-constructor)

    ITween* Get() const { return owned_ ? owned_.get() : component_.Get(); }
    ITween* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Set once, whether or not the tween still exists.
    bool IsSet() const { return owned_ != nullptr || component_.id() != 0; }
    // Holds this very tween.
    bool Holds(const ITween* tween) const;

    bool operator==(const TweenHandle& o) const {
        return owned_ ? owned_ == o.owned_ : (!o.owned_ && component_.id() == o.component_.id());
    }
    bool operator!=(const TweenHandle& o) const { return !(*this == o); }

    struct Hasher {
        size_t operator()(const TweenHandle& h) const noexcept {
            return h.owned_ ? std::hash<const void*>()(h.owned_.get()) : std::hash<uint64_t>()(h.component_.id());
        }
    };

private:
    std::shared_ptr<ITween> owned_;
    platform::Ref<ITween> component_;
};

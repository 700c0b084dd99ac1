#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "framework/values/nullable.h"
#include "platform/core/vector2.h"

class CommonUtilities {
public:
    // (reference width / height) / (screen width / height): how much wider the reference aspect
    // is than the screen's.
    static float AspectRatioScaler(platform::Vector2 referenceResolution);
    // Whole seconds since 1970-01-01 00:00:00 UTC, truncated. 64-bit, so it does not run out in 2038.
    static int64_t GetCurrentSecond();

    // The callback's result for a present `obj`; the result type's empty value for nothing.
    template <Nullable T, class F>
    static auto CheckNull(const T& obj, F&& ifNotNull) {
        using R = std::invoke_result_t<F&, const T&>;
        if constexpr (std::is_void_v<R>) {
            if (IsPresent(obj)) ifNotNull(obj);
        } else {
            return IsPresent(obj) ? ifNotNull(obj) : R{};
        }
    }
    // Calls `success` with `t` as a U when it is one (a subclass counts); nothing otherwise.
    template <class T, class U, class F>
    static void TryCastTo(T* t, F&& success) {
        if (auto* u = dynamic_cast<U*>(t)) success(u);
    }
};

#pragma once
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/core/object.h"

// Types whose values can be "nothing": pointers, engine refs, smart pointers and optionals.
// Collection helpers that skip or report absent entries test them with IsPresent.
namespace nullable_detail {
template <class T>
struct IsNullable : std::bool_constant<std::is_pointer_v<T> || std::is_null_pointer_v<T>> {};
template <class T>
struct IsNullable<platform::Ref<T>> : std::true_type {};
template <class T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsNullable<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsNullable<std::optional<T>> : std::true_type {};
}  // namespace nullable_detail

template <class T>
concept Nullable = nullable_detail::IsNullable<std::remove_cvref_t<T>>::value;

// Values of other types are always present.
template <class T>
constexpr bool IsPresent(const T& value) {
    if constexpr (Nullable<T>)
        return static_cast<bool>(value);
    else
        return true;
}

#pragma once
#include <array>
#include <string_view>
#include <utility>

namespace platform {

// Optional names for an enum's values in authored data: specialise with QLLBY_ENUM_NAMES.
template <class E>
struct EnumNames {
    static constexpr std::array<std::pair<std::string_view, int>, 0> values{};
};

}  // namespace platform

#define QLLBY_ENUM_NAMES(E, ...)                                                                    \
    template <>                                                                                     \
    struct platform::EnumNames<E> {                                                                 \
        static constexpr auto values = std::to_array<std::pair<std::string_view, int>>({__VA_ARGS__}); \
    }

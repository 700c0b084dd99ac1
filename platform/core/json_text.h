#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/core/json_fwd.h"

namespace platform {

// JSON texts read into the document type with their nesting bounded while they are read. The
// document's member list copies its members when it grows, and copying a deep member recurses,
// so a text nested deeper than the bound is refused before any tree exists.
class JsonText {
public:
    // The bound every reader uses unless it has a tighter one of its own.
    static constexpr size_t kMaxDepth = 128;

    // Nothing for a text that is not JSON or nests more than maxDepth arrays and objects;
    // `tooDeep` (when given) says which of the two it was.
    static std::optional<Json> Parse(std::string_view text, size_t maxDepth = kMaxDepth, bool* tooDeep = nullptr);
    // True when the text is valid JSON nested at most maxDepth levels; reads it once, builds
    // nothing, and stops at the first level past the bound.
    static bool Within(std::string_view text, size_t maxDepth = kMaxDepth, bool* tooDeep = nullptr);
};

}  // namespace platform

#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_text.h"

namespace platform {

class JsonView;

// A JSON text parsed into one flat list of values in document order, their strings in one buffer
// beside it. A large save is read with a handful of allocations instead of one or more per value,
// and thrown away as quickly. It accepts exactly the texts the document parser accepts and keeps
// the same number kinds; an object's repeated key is kept twice, and lookups take the last one,
// as the document does.
class JsonTape {
public:
    enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
    struct Value {
        Kind kind = Kind::Null;
        bool boolean = false;
        uint32_t end = 0;    // one past the last value of this value's subtree
        uint32_t count = 0;  // the elements or members of an array or object
        uint32_t keyAt = 0;  // the key, when the value is an object's member
        uint32_t keyLength = 0;
        union {
            int64_t integer = 0;
            uint64_t unsignedInteger;
            double number;
            struct {
                uint32_t at;
                uint32_t length;
            } text;
        };
    };

    // Nothing when the text is not valid JSON, is too large to index, or nests more than
    // maxDepth arrays and objects (stopped at the first level past it, so a nest bomb costs no
    // more than a text of allowed depth); `tooDeep` (when given) tells the last apart.
    static std::optional<JsonTape> Parse(std::string_view text, size_t maxDepth = kDefaultMaxDepth,
                                         bool* tooDeep = nullptr);
    static constexpr size_t kDefaultMaxDepth = JsonText::kMaxDepth;

    JsonView Root() const;
    const Value& At(uint32_t index) const { return values_[index]; }
    std::string_view String(const Value& v) const { return {strings_.data() + v.text.at, v.text.length}; }
    std::string_view Key(const Value& v) const { return {strings_.data() + v.keyAt, v.keyLength}; }
    // The deepest nesting of arrays and objects; 0 for a plain value.
    size_t Depth() const { return depth_; }

private:
    struct Builder;
    enum class Fast { Parsed, TooDeep, Other };
    Fast ParseFast(std::string_view text, size_t maxDepth);
    std::vector<Value> values_;
    std::string strings_;
    size_t depth_ = 0;
};

}  // namespace platform

#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/json_fwd.h"

namespace platform {

class JsonTape;

// One JSON value to read, held either in a document or in a JsonTape, so the same readers serve
// authored files (documents) and large saves (tapes). A default view holds no value: a key that
// is not there. Views do not own what they show.
class JsonView {
public:
    JsonView() = default;
    JsonView(const Json& j) : dom_(&j) {}  // NOLINT: a document is a view wherever one is read
    JsonView(const JsonTape& tape, uint32_t index) : tape_(&tape), index_(index) {}

    bool valid() const { return dom_ || tape_; }

    bool is_null() const;
    bool is_boolean() const;
    bool is_number() const;
    // Integers with or without a sign, as the document library counts them.
    bool is_number_integer() const;
    bool is_number_unsigned() const;
    bool is_number_float() const;
    bool is_string() const;
    bool is_array() const;
    bool is_object() const;
    bool is_structured() const { return is_array() || is_object(); }

    // Each as the document library converts between number kinds.
    bool boolean() const;
    int64_t integer() const;
    uint64_t unsigned_integer() const;
    double number() const;
    std::string_view string() const;

    // Elements of an array, members of an object, else 0.
    size_t size() const;
    bool empty() const { return size() == 0; }
    // The member `key` (the last one, should the text repeat it), or no value. `ordinal`, when
    // given, receives its place among the members.
    JsonView find(std::string_view key, size_t* ordinal = nullptr) const;

    // Walks the elements of an array or the members of an object, in order.
    class Iterator {
    public:
        JsonView operator*() const;
        std::string_view key() const;  // a member's key
        size_t ordinal() const { return ordinal_; }
        Iterator& operator++();
        bool operator!=(const Iterator& o) const { return ordinal_ != o.ordinal_; }

    private:
        friend class JsonView;
        const Json* dom_ = nullptr;
        const JsonTape* tape_ = nullptr;
        uint32_t index_ = 0;  // on a tape, the value's index
        size_t ordinal_ = 0;
    };
    Iterator begin() const;
    Iterator end() const;

    // How deep the value nests, when that is known without a walk (a whole tape).
    std::optional<size_t> KnownDepth() const;
    // The document it views, or null when it views a tape.
    const Json* dom() const { return dom_; }
    // A document holding the same value (built without recursion, however deep the value).
    Json ToJson() const;

private:
    const Json* dom_ = nullptr;
    const JsonTape* tape_ = nullptr;
    uint32_t index_ = 0;
};

}  // namespace platform

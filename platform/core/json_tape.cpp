#include "platform/core/json_tape.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/json_fwd.h"
#include "platform/core/json_view.h"

namespace platform {

// The library's own lexer and grammar, with each event appended to the tape.
struct JsonTape::Builder {
    JsonTape& tape;
    std::vector<uint32_t> open;  // the arrays and objects being filled, innermost last
    uint32_t keyAt = 0, keyLength = 0;

    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    uint32_t Keep(std::string_view s) {
        const auto at = static_cast<uint32_t>(tape.strings_.size());
        tape.strings_.append(s);
        return at;
    }
    Value& Add(Kind kind) {
        const auto index = static_cast<uint32_t>(tape.values_.size());
        Value& v = tape.values_.emplace_back();
        v.kind = kind;
        v.end = index + 1;
        if (!open.empty()) {
            Value& parent = tape.values_[open.back()];
            ++parent.count;
            if (parent.kind == Kind::Object) {
                v.keyAt = keyAt;
                v.keyLength = keyLength;
            }
        }
        return v;
    }
    bool Open(Kind kind) {
        Add(kind);
        open.push_back(static_cast<uint32_t>(tape.values_.size() - 1));
        if (open.size() > tape.depth_) tape.depth_ = open.size();
        return true;
    }
    bool Close() {
        tape.values_[open.back()].end = static_cast<uint32_t>(tape.values_.size());
        open.pop_back();
        return true;
    }

    bool null() { return Add(Kind::Null), true; }
    bool boolean(bool b) { return Add(Kind::Boolean).boolean = b, true; }
    bool number_integer(number_integer_t n) { return Add(Kind::Integer).integer = n, true; }
    bool number_unsigned(number_unsigned_t n) { return Add(Kind::Unsigned).unsignedInteger = n, true; }
    bool number_float(number_float_t d, const string_t&) { return Add(Kind::Float).number = d, true; }
    bool string(string_t& s) {
        const uint32_t at = Keep(s);
        Value& v = Add(Kind::String);
        v.text.at = at;
        v.text.length = static_cast<uint32_t>(s.size());
        return true;
    }
    bool binary(binary_t&) { return false; }  // not part of JSON text
    bool start_object(std::size_t) { return Open(Kind::Object); }
    bool key(string_t& k) {
        keyAt = Keep(k);
        keyLength = static_cast<uint32_t>(k.size());
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Kind::Array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

std::optional<JsonTape> JsonTape::Parse(std::string_view text) {
    // Offsets are 32-bit; a text that long is no save of this game.
    if (text.size() >= std::numeric_limits<uint32_t>::max() / 2) return std::nullopt;
    JsonTape tape;
    // About one value per 16 bytes of compact text, and strings under half of it.
    tape.values_.reserve(text.size() / 16 + 1);
    tape.strings_.reserve(text.size() / 2 + 1);
    Builder builder{tape, {}};
    if (!Json::sax_parse(text, &builder, Json::input_format_t::json, true, false) || tape.values_.empty())
        return std::nullopt;
    return tape;
}

JsonView JsonTape::Root() const { return JsonView(*this, 0); }

}  // namespace platform

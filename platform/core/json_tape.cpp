#include "platform/core/json_tape.h"

#include <simdjson.h>

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/json_fwd.h"
#include "platform/core/json_view.h"

namespace platform {

// The library's own lexer and grammar, with each event appended to the tape.
struct JsonTape::Builder {
    JsonTape& tape;
    size_t maxDepth;
    std::vector<uint32_t> open;  // the arrays and objects being filled, innermost last
    bool tooDeep = false;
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
        if (open.size() >= maxDepth) {
            tooDeep = true;
            return false;
        }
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

    // An array or object at `index` once its `count` values are on the tape after it.
    void Filled(uint32_t index, Kind kind, uint32_t count, size_t depth) {
        Value& v = tape.values_[index];
        v.kind = kind;
        v.count = count;
        v.end = static_cast<uint32_t>(tape.values_.size());
        if (depth + 1 > tape.depth_) tape.depth_ = depth + 1;
    }

    // A document of the fast parser, appended value by value as the library's parser would.
    // False, with the tape left unfinished, at the first array or object past maxDepth.
    bool Walk(simdjson::dom::element e, uint32_t memberKeyAt, uint32_t memberKeyLength, size_t depth) {
        using simdjson::dom::element_type;
        const element_type type = e.type();
        if ((type == element_type::ARRAY || type == element_type::OBJECT) && depth >= maxDepth) return false;
        std::vector<Value>& values = tape.values_;
        const auto index = static_cast<uint32_t>(values.size());
        {
            Value& v = values.emplace_back();
            v.keyAt = memberKeyAt;
            v.keyLength = memberKeyLength;
            v.end = index + 1;
        }
        switch (type) {
            case element_type::ARRAY: {
                const simdjson::dom::array items = e.get_array().value_unsafe();
                for (simdjson::dom::element item : items)
                    if (!Walk(item, 0, 0, depth + 1)) return false;
                Filled(index, Kind::Array, static_cast<uint32_t>(items.size()), depth);
                break;
            }
            case element_type::OBJECT: {
                const simdjson::dom::object members = e.get_object().value_unsafe();
                for (simdjson::dom::key_value_pair member : members)
                    if (!Walk(member.value, Keep(member.key), static_cast<uint32_t>(member.key.size()), depth + 1))
                        return false;
                Filled(index, Kind::Object, static_cast<uint32_t>(members.size()), depth);
                break;
            }
            case element_type::INT64: {
                // The library's parser gives every integer without a sign as unsigned.
                const int64_t n = e.get_int64().value_unsafe();
                Value& v = values[index];
                if (n < 0) {
                    v.kind = Kind::Integer;
                    v.integer = n;
                } else {
                    v.kind = Kind::Unsigned;
                    v.unsignedInteger = static_cast<uint64_t>(n);
                }
                break;
            }
            case element_type::UINT64:
                values[index].kind = Kind::Unsigned;
                values[index].unsignedInteger = e.get_uint64().value_unsafe();
                break;
            case element_type::DOUBLE:
                values[index].kind = Kind::Float;
                values[index].number = e.get_double().value_unsafe();
                break;
            case element_type::STRING: {
                const std::string_view text = e.get_string().value_unsafe();
                const uint32_t at = Keep(text);
                Value& v = values[index];
                v.kind = Kind::String;
                v.text.at = at;
                v.text.length = static_cast<uint32_t>(text.size());
                break;
            }
            case element_type::BOOL:
                values[index].kind = Kind::Boolean;
                values[index].boolean = e.get_bool().value_unsafe();
                break;
            case element_type::NULL_VALUE: values[index].kind = Kind::Null; break;
        }
        return true;
    }
};

namespace {

// A text's fast-parser buffers are kept for the next one unless they are this large.
constexpr size_t kKeptBufferBytes = size_t{8} << 20;

// "-0" is a signed integer to the library's parser, and the fast parser gives it as a plain 0,
// so a text with one (outside a fraction or exponent) is left to the library.
bool HasMinusZeroInteger(std::string_view text) {
    for (size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
        const char next = at + 2 < text.size() ? text[at + 2] : '\0';
        if (next != '.' && next != 'e' && next != 'E') return true;
    }
    return false;
}

}  // namespace

// Big saves are read by a parser built for speed. It accepts no text the library's parser
// refuses (the tape fuzz target holds it to that), so anything it refuses, or reads another way
// (integers past 64 bits, a byte order mark, very deep nesting), goes to the library's own.
JsonTape::Fast JsonTape::ParseFast(std::string_view text, size_t maxDepth) {
    if (HasMinusZeroInteger(text)) return Fast::Other;
    thread_local simdjson::dom::parser parser;
    thread_local std::string padded;
    padded.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    padded.assign(text);
    padded.append(simdjson::SIMDJSON_PADDING, ' ');
    simdjson::dom::element root;
    Fast result = parser.parse(padded.data(), text.size(), false).get(root) == simdjson::SUCCESS ? Fast::Parsed
                                                                                                   : Fast::Other;
    if (result == Fast::Parsed) {
        Builder builder{*this, maxDepth, {}, false, 0, 0};
        if (!builder.Walk(root, 0, 0, 0)) result = Fast::TooDeep;
    }
    if (text.size() > kKeptBufferBytes) {
        parser = simdjson::dom::parser();
        std::string().swap(padded);
    }
    return result;
}

std::optional<JsonTape> JsonTape::Parse(std::string_view text, size_t maxDepth, bool* tooDeep) {
    if (tooDeep) *tooDeep = false;
    // Offsets are 32-bit; a text that long is no save of this game.
    if (text.size() >= std::numeric_limits<uint32_t>::max() / 2) return std::nullopt;
    JsonTape tape;
    // About one value per 16 bytes of compact text, and strings under half of it.
    tape.values_.reserve(text.size() / 16 + 1);
    tape.strings_.reserve(text.size() / 2 + 1);
    switch (tape.ParseFast(text, maxDepth)) {
        case Fast::Parsed: return tape;
        case Fast::TooDeep:
            if (tooDeep) *tooDeep = true;
            return std::nullopt;
        case Fast::Other: break;
    }
    tape.values_.clear();
    tape.strings_.clear();
    tape.depth_ = 0;
    Builder builder{tape, maxDepth, {}, false, 0, 0};
    const bool parsed = Json::sax_parse(text, &builder, Json::input_format_t::json, true, false);
    if (tooDeep) *tooDeep = builder.tooDeep;
    if (!parsed || tape.values_.empty()) return std::nullopt;
    return tape;
}

JsonView JsonTape::Root() const { return JsonView(*this, 0); }

}  // namespace platform

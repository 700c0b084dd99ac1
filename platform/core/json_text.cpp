/*
 * Refuses a JSON text that nests too deeply before building a document from it. Within runs the
 * library's SAX parser over a counter that stores nothing, and Parse reads the text a second time
 * into a tree only once that pass has succeeded.
 */
#include "platform/core/json_text.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Counts open arrays and objects and stops the lexer at the first one past the bound.
struct DepthBound {
    size_t maxDepth;
    size_t depth = 0;
    bool tooDeep = false;

    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // With maxDepth 2, [[1]] reaches depth 2 and passes; the third bracket of [[[1]]] makes it 3,
    // and the false returned here ends the parse.
    bool Open() {
        if (++depth <= maxDepth) return true;
        tooDeep = true;
        return false;
    }
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(number_integer_t) { return true; }
    bool number_unsigned(number_unsigned_t) { return true; }
    bool number_float(number_float_t, const string_t&) { return true; }
    bool string(string_t&) { return true; }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(); }
    bool key(string_t&) { return true; }
    bool end_object() { return --depth, true; }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return --depth, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

}  // namespace

bool JsonText::Within(std::string_view text, size_t maxDepth, bool* tooDeep) {
    DepthBound bound{maxDepth};
    // The true is strict mode, which refuses anything but whitespace after the value; the last
    // false refuses comments.
    const bool ok = Json::sax_parse(text, &bound, Json::input_format_t::json, true, false);
    if (tooDeep) *tooDeep = bound.tooDeep;
    return ok;
}

std::optional<Json> JsonText::Parse(std::string_view text, size_t maxDepth, bool* tooDeep) {
    if (!Within(text, maxDepth, tooDeep)) return std::nullopt;
    // With exceptions off, a failure comes back as a discarded value instead of a throw.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

}  // namespace platform

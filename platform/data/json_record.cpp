/*
 * Fills a plain record from JSON text or a parsed value by running its Describe callback on a
 * reader over the root object. The record is touched only once that root is known to be an object,
 * so on any other result it keeps what it held.
 */
#include "platform/data/json_record.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/json_tape.h"

namespace platform {

JsonRecord::ParseResult JsonRecord::ReadText(std::string_view text, void* record, DescribeFn describe,
                                             const std::string& source) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return ParseResult::Empty;
    bool tooDeep = false;
    // Depth is tested before the missing tape, so too deep a nesting is logged while other bad
    // text shows only in the result.
    const std::optional<JsonTape> tape = JsonTape::Parse(text, detail::kMaxJsonDepth, &tooDeep);
    if (tooDeep) {
        Log::Error(source.empty() ? std::string("record") : source, ": nested deeper than ", detail::kMaxJsonDepth,
                   " levels, not read");
        return ParseResult::Malformed;
    }
    if (!tape) return ParseResult::Malformed;
    const JsonView j = tape->Root();
    if (!j.is_object()) return ParseResult::NotAnObject;
    Fields r = Fields::Reader(j, Fields::Context{source, "", ""});
    describe(record, r);
    return ParseResult::Ok;
}

bool JsonRecord::ReadValue(JsonView j, void* record, DescribeFn describe, const std::string& source) {
    if (!j.is_object()) return false;
    Fields r = Fields::Reader(j, Fields::Context{source, "", ""});
    describe(record, r);
    return true;
}

}  // namespace platform

/*
 * Reads a flat JSON text in one pass, moving an index from quote to quote and storing each id and
 * text pair it can complete.
 */
#include "framework/persistence/c_json.h"

namespace {

// Written out because std::isspace depends on the C locale and is undefined for negative char
// values.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

CJson::Table CJson::Deserialize(std::string_view json) const {
    Table table;
    // For empty or one-character input this is already at the end, so the loop is not entered and
    // the table stays empty.
    size_t i = 1;
    const size_t n = json.size();
    auto skipSpace = [&] {
        while (i < n && IsSpace(json[i])) ++i;
    };
    // The text up to the next quote, which is consumed; false at the end of the table.
    auto quoted = [&](std::string& out) {
        const size_t close = json.find(Quotes, i);
        if (close == std::string_view::npos) return false;
        out.assign(json.substr(i, close - i));
        i = close + 1;
        return true;
    };
    std::string key;
    std::string value;
    while (i < n) {
        const size_t open = json.find(Quotes, i);
        if (open == std::string_view::npos) break;
        i = open + 1;
        if (!quoted(key)) break;
        skipSpace();
        // The index stays on the character that broke the entry: in {"a" "b":"c"} the id a is
        // dropped and the next search opens at b.
        if (i >= n || json[i] != KvSeparator) continue;
        ++i;
        skipSpace();
        if (i >= n || json[i] != Quotes) continue;
        ++i;
        if (!quoted(value)) break;
        table[key] = value;
    }
    return table;
}

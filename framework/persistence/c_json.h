#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

// Reader of a flat text table: one JSON object of quoted ids and quoted texts, as the built-in
// language tables are written. There are no escapes: a backslash is an ordinary character and no
// id or text holds a quote.
//
// The first character (the opening brace) is skipped unseen. Anything between entries is skipped
// up to the next quote. An entry that is not a quoted id, a colon and a quoted text is dropped
// and reading goes on at the character that broke it, so the next good pair is kept. A table that
// ends inside an id or a text ends there, without the unfinished entry. An id given twice keeps
// its later text.
class CJson {
public:
    using Table = std::unordered_map<std::string, std::string>;

    Table Deserialize(std::string_view json) const;

    const char Quotes = '"';
    const char KvSeparator = ':';
};

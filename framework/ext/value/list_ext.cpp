/*
 * Joins texts with a one-character separator by encoding it as UTF-8 and delegating to
 * StringExt::Flatten.
 */
#include "framework/ext/value/list_ext.h"

#include "framework/ext/value/string_ext.h"
#include "framework/ext/value/unicode_text.h"

std::string ListExt::Flatten(std::span<const std::string> strs, char32_t separator) {
    std::string sep;
    UnicodeText::Append(sep, separator);
    return StringExt::Flatten(strs, sep);
}

/*
 * Joins strings around one code point, encoded to UTF-8 first because the StringExt join is given
 * its separator as a string.
 */
#include "framework/list_ext.h"

#include "framework/string_ext.h"
#include "framework/unicode_text.h"

std::string ListExt::Flatten(std::span<const std::string> strs, char32_t separator) {
    std::string sep;
    UnicodeText::Append(sep, separator);
    return StringExt::Flatten(strs, sep);
}

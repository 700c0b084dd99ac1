#pragma once
#include <cstdint>
#include <string>

#include "platform/data/enum_names.h"

// The configured languages; the member names are the codes in table file names and table keys.
enum class LocaleCode : int32_t { en = 0, es = 1, it = 2, nl = 3, de = 4, ch = 5, jp = 6, fr = 7, ru = 8, pt = 9, sv = 10, ar = 11 };

QLLBY_ENUM_NAMES(LocaleCode, {"en", 0}, {"es", 1}, {"it", 2}, {"nl", 3}, {"de", 4}, {"ch", 5}, {"jp", 6}, {"fr", 7},
                 {"ru", 8}, {"pt", 9}, {"sv", 10}, {"ar", 11});

// The code's name ("en", "ar"...); empty for a value outside the enumeration.
inline std::string LocaleCodeName(LocaleCode code) {
    for (const auto& [name, value] : platform::EnumNames<LocaleCode>::values)
        if (value == static_cast<int>(code)) return std::string(name);
    return {};
}

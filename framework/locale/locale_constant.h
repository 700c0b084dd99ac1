#pragma once
#include <map>
#include <string>
#include <string_view>

#include "framework/locale/locale_code.h"

class LocaleConstant {
public:
    // What any text id that cannot be found shows.
    static constexpr std::string_view NotFoundLocaleText = "??";
    // Each language's name as shown in its own language.
    static const std::map<LocaleCode, std::string>& LocaleStrings();
};

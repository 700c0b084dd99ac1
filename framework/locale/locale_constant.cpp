/*
 * Holds the display names of the languages in one map, built on the first call and shared by
 * reference with later callers.
 */
#include "framework/locale/locale_constant.h"

const std::map<LocaleCode, std::string>& LocaleConstant::LocaleStrings() {
    // A code added to LocaleCode needs its own row here, or a lookup by that code finds nothing.
    static const std::map<LocaleCode, std::string> names = {
        {LocaleCode::en, "English"},
        {LocaleCode::es, "español"},
        {LocaleCode::it, "italiano"},
        {LocaleCode::nl, "Nederlands"},
        {LocaleCode::de, "Deutsche"},
        {LocaleCode::ch, "中文"},
        {LocaleCode::jp, "日本語"},
        {LocaleCode::fr, "français"},
        {LocaleCode::ru, "ру\u0301сский"},
        {LocaleCode::pt, "Portuguese"},
        {LocaleCode::sv, "Swedish"},
        {LocaleCode::ar, "عربى"},
    };
    return names;
}

#pragma once
#include "framework/locale/locale_code.h"
#include "platform/data/fields.h"

// One configured language of the localisation service.
struct LocaleLangData {
    LocaleCode m_code = LocaleCode::en;
    void Describe(platform::Fields& f) { f.Field("m_code", m_code); }
};

#pragma once
#include <string>

#include "framework/locale/i_locale_text.h"
#include "platform/core/behaviour.h"
#include "platform/ui/text.h"

// A UI text filled from the language tables by its id.
class LocaleText : public platform::Behaviour, public ILocaleText {
    QLLBY_COMPONENT(LocaleText)

public:
    std::string LocId() const override { return m_textId; }
    // Into m_text, else into the Text on this object.
    void SetLocText(const std::string& text) override;

    void Describe(platform::Fields& f) override;

    // Authored.
    platform::Ref<platform::Text> m_text;
    std::string m_textId;
};

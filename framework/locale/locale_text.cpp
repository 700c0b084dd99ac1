/*
 * Carries a text id for the language tables and writes the translated string it is given into a UI
 * Text.
 */
#include "framework/locale/locale_text.h"

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(LocaleText);

void LocaleText::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_text, m_textId);
}

void LocaleText::SetLocText(const std::string& text) {
    Text* target = m_text.Get();
    // The Text found here is not stored in m_text, so an unset reference is looked up again on
    // each call.
    if (!target) target = gameObject()->GetComponent<Text>();
    if (!target) {
        Log::Warning("LocaleText ", gameObject()->name(), " (", m_textId, "): no Text to fill");
        return;
    }
    target->SetText(text);
}

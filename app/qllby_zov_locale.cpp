/*
 * Treats the language picker and the text service as one object, so hiding the picker switches off
 * this component's own node while its tables stay in use. Choosing a language and showing the
 * picker are also registered under string names, for callers that reach them by name.
 */
#include "app/qllby_zov_locale.h"

#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/string_ext.h"
#include "framework/locale/locale_constant.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/text/arabic_shaper.h"

QLLBY_REGISTER_COMPONENT(QllbyZovLocale);

[[maybe_unused]] static const bool kSetLanguageMethod =
    platform::ComponentRegistry::RegisterMethod<QllbyZovLocale>("SetLanguage", &QllbyZovLocale::SetLanguage);
[[maybe_unused]] static const bool kShowMethod =
    platform::ComponentRegistry::RegisterMethod<QllbyZovLocale>("Show", &QllbyZovLocale::Show);

void QllbyZovLocale::InitSystem() {
    LocalizationManager::InitSystem();
    Show(false);
}

void QllbyZovLocale::Show(bool flag) { node()->SetActive(flag); }

void QllbyZovLocale::SetLanguage(const std::string& id) {
    SetLang(id);
    Show(false);
}

std::string QllbyZovLocale::Shown(std::string_view textId, std::string_view fallback) {
    RuvoEngine* engine = RuvoEngine::Instance();
    const QllbyZovLocale* locale = engine ? engine->GetSystem<QllbyZovLocale>() : nullptr;
    if (!locale) return std::string(fallback);
    const std::string text = locale->GetLocalizedText(textId);
    // An unknown id comes back as this marker text, which must not reach the screen.
    if (text == LocaleConstant::NotFoundLocaleText) return std::string(fallback);
    // Shaping applies to looked-up text only; a fallback is returned as given, even in Arabic.
    return StringExt::IsEqual(locale->Lang(), "ar") ? platform::ArabicShaper::Shape(text) : text;
}

#include "app/qllby_zov_locale.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"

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

/*
 * Loads a text table for each configured language and answers lookups by text id. InitSystem fills
 * m_localizedTexts, GetLocalizedText reads from it, and SetLang changes which table is consulted
 * first and notifies the single listener. Until InitSystem has stored a table, a lookup gives the
 * not-found text.
 */
#include "framework/locale/localization_manager.h"

#include "framework/locale/locale_constant.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/resources/resources.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(LocalizationManager);
// Lets a language button switch the language from scene data.
[[maybe_unused]] static const bool kSetLangMethod =
    ComponentRegistry::RegisterMethod<LocalizationManager>("SetLang", &LocalizationManager::SetLang);

namespace {

// Both the stored keys and the codes looked up pass through this fold, so the two sides must keep
// using the same one. Only A-Z change, whatever the process locale.
std::string FoldCode(std::string_view code) {
    std::string out(code);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

void LocalizationManager::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_languages, m_path, m_prefix, m_defaultLanguage, m_lang);
}

void LocalizationManager::InitSystem() {
    const CJson reader;
    for (const auto& language : m_languages) {
        const std::string code = LocaleCodeName(language.m_code);
        if (code.empty()) {
            Log::Error("LocalizationManager: unknown language code ", static_cast<int>(language.m_code));
            continue;
        }
        // With the default path and prefix, the code "en" gives "locale/locale_en".
        const std::string path = m_path + "/" + m_prefix + code;
        auto text = Resources::LoadText(path);
        if (!text) {
            Log::Error("LocalizationManager: no text table at \"", path, "\"");
            continue;
        }
        CJson::Table table = reader.Deserialize(*text);
        if (table.empty()) Log::Warning("LocalizationManager: the text table \"", path, "\" holds no texts");
        // An empty table is stored too, so HasTable is true for it and its ids fall through to the
        // default language. A language configured twice keeps the table loaded last.
        m_localizedTexts[FoldCode(code)] = std::move(table);
    }
    if (m_lang.empty()) m_lang = m_defaultLanguage;
}

void LocalizationManager::StartSystem(RuvoEngine*) {}
void LocalizationManager::UpdateSystem(float) {}
void LocalizationManager::OnChangeScene(int) { m_listener = nullptr; }
void LocalizationManager::Show(bool) {}

void LocalizationManager::SetLang(const std::string& code) {
    // Stored before the listener is called, because the listener may read Lang() while it handles
    // the change.
    m_lang = code;
    if (ILocaleListener* listener = m_listener.Get()) listener->OnChangeLanguage(code);
}

const CJson::Table* LocalizationManager::TableOf(std::string_view code) const {
    auto it = m_localizedTexts.find(FoldCode(code));
    // The pointer refers into the map. Adding other languages leaves it valid, as std::map does
    // not move its elements.
    return it == m_localizedTexts.end() ? nullptr : &it->second;
}

bool LocalizationManager::HasTable(std::string_view code) const { return TableOf(code) != nullptr; }

std::string LocalizationManager::GetLocalizedText(std::string_view textId) const {
    const std::string notFound(LocaleConstant::NotFoundLocaleText);
    if (textId.empty()) return notFound;
    const CJson::Table* current = TableOf(m_lang);
    // A current language with no table ends the lookup here; the default table is consulted for an
    // id missing from a table that is loaded.
    if (!current) return notFound;
    const std::string id(textId);
    if (auto it = current->find(id); it != current->end()) return it->second;
    if (const CJson::Table* fallback = TableOf(m_defaultLanguage))
        if (auto it = fallback->find(id); it != fallback->end()) return it->second;
    return notFound;
}

#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/c_json.h"
#include "framework/locale/i_locale_listener.h"
#include "framework/engine/i_system.h"
#include "framework/locale/locale_lang_data.h"
#include "platform/core/behaviour.h"

// The app-wide text service: one text table per configured language, loaded at start-up from
// the resource m_path + "/" + m_prefix + code, and the text of an id in the current language,
// else in the default language, else "??".
//
// Language codes are compared in one case: "AR" finds the "ar" table. Text ids are exact.
class LocalizationManager : public platform::Behaviour, public ISystem {
    QLLBY_COMPONENT(LocalizationManager)

public:
    std::string GetLocalizedText(std::string_view textId) const;

    const std::string& Lang() const { return m_lang; }
    // Stores the code (it need not name a loaded table), then tells the listener.
    void SetLang(const std::string& code);

    ILocaleListener* Listener() const { return m_listener.Get(); }
    void SetListener(ILocaleListener* listener) { m_listener = listener; }

    // Nothing here; the app's subclass shows or hides its language picker.
    virtual void Show(bool flag);

    bool HasTable(std::string_view code) const;

    // Loads every configured table. A missing table is logged and left out; with no current
    // language authored, the default language becomes the current one.
    void InitSystem() override;
    void StartSystem(RuvoEngine* gameEngine) override;
    void UpdateSystem(float dt) override;
    // Forgets the listener, so the previous scene's texts are never called after it is gone.
    void OnChangeScene(int index) override;

    void Describe(platform::Fields& f) override;

    // Authored.
    std::vector<LocaleLangData> m_languages;
    std::string m_path = "locale";
    std::string m_prefix = "locale_";
    std::string m_defaultLanguage = "en";
    std::string m_lang;

protected:
    // Keyed by the lower-cased code.
    std::map<std::string, CJson::Table> m_localizedTexts;

private:
    const CJson::Table* TableOf(std::string_view code) const;
    platform::Ref<ILocaleListener> m_listener;
};

#pragma once
#include <string>
#include <string_view>

#include "framework/locale/localization_manager.h"

// What a failed download tells the child when the language tables have no line for it.
inline constexpr std::string_view kDownloadFailText = "This place could not be fetched. Check the internet and try again.";

// The app's text service; its own scene object is the language picker.
class QllbyZovLocale : public LocalizationManager {
    QLLBY_COMPONENT(QllbyZovLocale)

public:
    // Loads every table, then hides the picker.
    void InitSystem() override;
    void Show(bool flag) override;
    // Picks the language (which refills the scene's texts) and hides the picker.
    void SetLanguage(const std::string& id);

    // The text of `textId` in the current language as it is drawn (Arabic shaped), for texts set
    // from code; `fallback` when there is no text service or the tables lack the id.
    static std::string Shown(std::string_view textId, std::string_view fallback);
};

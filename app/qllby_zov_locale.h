#pragma once
#include <string>

#include "framework/locale/localization_manager.h"

// The app's text service; its own scene object is the language picker.
class QllbyZovLocale : public LocalizationManager {
    QLLBY_COMPONENT(QllbyZovLocale)

public:
    // Loads every table, then hides the picker.
    void InitSystem() override;
    void Show(bool flag) override;
    // Picks the language (which refills the scene's texts) and hides the picker.
    void SetLanguage(const std::string& id);
};

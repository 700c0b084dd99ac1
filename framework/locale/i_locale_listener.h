#pragma once
#include <string>

// Told when the current language changes.
class ILocaleListener {
public:
    virtual ~ILocaleListener() = default;
    virtual void OnChangeLanguage(const std::string& langId) = 0;
};

#pragma once
#include <string>

// One translatable text in a scene.
class ILocaleText {
public:
    virtual ~ILocaleText() = default;
    virtual std::string LocId() const = 0;
    // Shows the given (already shaped) text.
    virtual void SetLocText(const std::string& text) = 0;
};

#pragma once

// The app-wide settings the outreach systems read; the app system owns them and lives a layer
// above.
class IOutreachSettings {
public:
    virtual ~IOutreachSettings() = default;
    // The store links lead to the Amazon store instead of the usual one.
    virtual bool IsAmazonStore() const = 0;
    // The first-start privacy notice is shown at all.
    virtual bool IsPrivacyNoticeActive() const = 0;
};

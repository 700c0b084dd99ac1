#pragma once
#include <memory>
#include <string>

#include "outreach/admob_data.h"

namespace platform {
class BannerView;
}  // namespace platform

// Marks a banner provider; it has no operations.
class IBanner {
public:
    virtual ~IBanner() = default;
};

// A top banner variant: starts the SDK itself and shows its banner once loaded.
class AdMobBanner : public IBanner, public std::enable_shared_from_this<AdMobBanner> {
public:
    static std::shared_ptr<AdMobBanner> Create(const BannerAdmobData& data);
    const platform::BannerView* Banner() const { return m_banner.get(); }

private:
    explicit AdMobBanner(std::string unitId) : m_unitId(std::move(unitId)) {}
    std::shared_ptr<platform::BannerView> m_banner;
    std::string m_unitId;
};

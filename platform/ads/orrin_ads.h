#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/ads/i_orrin_ads_listener.h"
#include "platform/core/app.h"

namespace platform {

// The stand-in of the engine vendor's ad service, one per App ("orrin.initialize",
// "orrin.load", "orrin.show", "orrin.metadata"). Listeners are held weakly: one that is gone
// hears nothing.
class OrrinAds : public App::ServiceBase {
public:
    static OrrinAds& Instance();

    bool isInitialized() const { return initialized_; }
    void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<IOrrinAdsListener> listener);
    void Load(const std::string& placement, std::weak_ptr<IOrrinAdsListener> listener);
    void Show(const std::string& placement, std::weak_ptr<IOrrinAdsListener> listener);
    void SetMetaData(const std::string& category, const std::string& key, const std::string& value);

    bool IsLoaded(const std::string& placement) const { return loaded_.count(placement) > 0; }
    // category -> key -> value, as set.
    const std::map<std::string, std::map<std::string, std::string>>& metaData() const { return metaData_; }

private:
    bool initialized_ = false;
    std::set<std::string> loaded_;
    std::map<std::string, std::map<std::string, std::string>> metaData_;
};

}  // namespace platform

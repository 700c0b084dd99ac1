/*
 * Builds a top banner in two deferred steps: the SDK's initialization callback queues a job for
 * the update executor, and that job creates the view, subscribes to its load event and requests an
 * ad.
 */
#include "outreach/ad_mob_banner.h"

#include "platform/ads/banner_view.h"
#include "platform/ads/mobile_ads.h"

std::shared_ptr<AdMobBanner> AdMobBanner::Create(const BannerAdmobData& data) {
    std::shared_ptr<AdMobBanner> banner(new AdMobBanner(data.UnitId()));
    // Held weakly by the callbacks, so a pending start neither keeps the object alive nor touches
    // it once its owner has let go.
    std::weak_ptr<AdMobBanner> weak = banner;
    const bool child = data.m_setTagChild;
    platform::MobileAds::Initialize([weak, child](platform::InitializationStatus) {
        platform::MobileAdsEventExecutor::ExecuteInUpdate([weak, child] {
            auto self = weak.lock();
            if (!self) return;
            self->m_banner = platform::BannerView::Create(
                self->m_unitId,
                platform::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(platform::AdSize::FullWidth),
                platform::AdPosition::Top);
            // A strong pointer in the handler would let the view's own event keep the view alive.
            std::weak_ptr<platform::BannerView> view = self->m_banner;
            self->m_banner->OnBannerAdLoaded.Subscribe([view] {
                if (auto v = view.lock()) v->Show();
            });
            platform::AdRequest request;
            request.configuration.tagForChildDirectedTreatment = child;
            self->m_banner->LoadAd(request);
        });
    });
    return banner;
}

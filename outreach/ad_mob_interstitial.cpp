/*
 * Keeps one interstitial in hand: Reload discards the held ad and requests another,
 * ShowInterstitial uses what has arrived, and closing the ad triggers Reload again.
 */
#include "outreach/ad_mob_interstitial.h"

#include "platform/ads/interstitial_ad.h"
#include "platform/core/log.h"

std::shared_ptr<AdMobInterstitial> AdMobInterstitial::Create(const InterstitialAdmobData& data) {
    std::shared_ptr<AdMobInterstitial> provider(new AdMobInterstitial(data));
    // Reload needs weak_from_this, which is empty until a shared_ptr owns the object, so the first
    // load cannot move into the constructor.
    provider->Reload();
    return provider;
}

AdMobInterstitial::AdMobInterstitial(const InterstitialAdmobData& data)
    : m_unitId(data.UnitId()), m_order(data.m_showOrder), m_setTagChild(data.m_setTagChild) {}

void AdMobInterstitial::Reload() {
    if (m_interstitial) {
        m_interstitial->Destroy();
        m_interstitial = nullptr;
    }
    platform::AdRequest request;
    request.configuration.tagForChildDirectedTreatment = m_setTagChild;
    std::weak_ptr<AdMobInterstitial> weak = weak_from_this();
    platform::InterstitialAd::Load(
        m_unitId, request,
        [weak](std::shared_ptr<platform::InterstitialAd> ad, std::optional<platform::AdError> error) {
            auto self = weak.lock();
            if (!self) return;
            // After a failure no retry is scheduled here; the next ShowInterstitial finds no ad
            // and asks again.
            if (!ad || error) {
                platform::Log::Error("interstitial ad failed to load an ad with error : ",
                                     error ? error->GetMessage() : std::string());
                return;
            }
            self->m_interstitial = ad;
            ad->OnAdFullScreenContentClosed.Subscribe([weak] {
                if (auto s = weak.lock()) s->Reload();
            });
        });
}

bool AdMobInterstitial::ShowInterstitial() {
    // This call reports false whatever the new request brings; the ad it loads can only serve a
    // later call.
    if (!m_interstitial || !m_interstitial->CanShowAd()) {
        Reload();
        return false;
    }
    m_interstitial->Show();
    return true;
}

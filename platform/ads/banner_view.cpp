/*
 * Acts out a banner's life without drawing anything: calls are recorded in the AdSdk and the flags
 * follow them. LoadAd takes its outcome at once but applies it in a later frame, where it raises
 * one of the two events.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/ad_sdk.h"

namespace platform {

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
    // The private constructor rules out std::make_shared.
    auto view = std::shared_ptr<BannerView>(new BannerView(std::move(unitId), size, position));
    // A full-width adaptive banner at the top is recorded as "top full-width adaptive".
    AdSdk::Current()->Record({"banner.create", view->unitId_, {},
                              std::string(position == AdPosition::Top ? "top" : "bottom") +
                                  (size.width == AdSize::FullWidth ? " full-width" : "") +
                                  (size.adaptive ? " adaptive" : "")});
    return view;
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::Record(const char* op) const { AdSdk::Current()->Record({op, unitId_, {}, {}}); }

void BannerView::LoadAd(const AdRequest& request) {
    AdSdk& sdk = *AdSdk::Current();
    sdk.Record({"banner.load", unitId_, request.configuration, {}});
    // The call has been recorded by now, but a destroyed banner takes no answer from the script.
    if (destroyed_) return;
    AdOutcome o = sdk.Next("banner.load");
    // A weak pointer lets the banner be freed while its answer is pending.
    std::weak_ptr<BannerView> weak = weak_from_this();
    sdk.Deliver(o.delayFrames, [weak, o] {
        auto self = weak.lock();
        // Destroy does not cancel a pending answer, so the flag is tested again on arrival.
        if (!self || self->destroyed_) return;
        if (o.kind == AdOutcome::Kind::Fill) {
            self->loaded_ = true;
            self->visible_ = true;
            self->OnBannerAdLoaded.Invoke();
        } else {
            self->OnBannerAdLoadFailed.Invoke(AdError{o.kind == AdOutcome::Kind::Error ? o.error : "No fill."});
        }
    });
}

void BannerView::Show() {
    Record("banner.show");
    // Before a fill this leaves the banner hidden; the fill itself makes it visible.
    visible_ = loaded_ && !destroyed_;
}

void BannerView::Hide() {
    Record("banner.hide");
    visible_ = false;
}

void BannerView::Destroy() {
    Record("banner.destroy");
    destroyed_ = true;
    visible_ = false;
    OnBannerAdLoaded.Clear();
    OnBannerAdLoadFailed.Clear();
}

}  // namespace platform

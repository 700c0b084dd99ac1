#include "platform/ads/ad_sdk.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/ads/ad_panel.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace platform {

AdSdk& AdSdk::Of(App& app) {
    if (AdSdk* sdk = app.Service<AdSdk>()) return *sdk;
    // The constructor is private, so std::make_unique could not call it; the App takes ownership.
    return app.AddService(std::unique_ptr<AdSdk>(new AdSdk(app)));
}

AdSdk* AdSdk::Current() {
    App* app = App::Current();
    return app ? &Of(*app) : nullptr;
}

AdSdk::AdSdk(App& app) : app_(app) { LoadSettings(); }

AdSdk::~AdSdk() = default;

bool AdSdk::DebugSettingsHonoured() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void AdSdk::LoadSettings() {
    auto j = Resources::LoadJson("ProjectSettings");
    if (!j || !j->is_object()) return;
    auto it = j->find("ads");
    if (it == j->end()) return;
    if (!it->is_object()) {
        Log::Warning("ProjectSettings: \"ads\" is not an object; every ad fills");
        return;
    }
    // A missing key leaves the default silently; a value of the wrong type leaves it too, but is
    // logged.
    auto flag = [&](const char* key, bool& out) {
        auto v = it->find(key);
        if (v == it->end()) return;
        if (v->is_boolean())
            out = v->get<bool>();
        else
            Log::Warning("ProjectSettings: ads ", key, " is not a bool: ", v->dump());
    };
    flag("consentFormRequired", consentFormRequired);
    flag("canRequestAds", canRequestAds);
    if (auto v = it->find("showSeconds"); v != it->end()) {
        // The range is tested as a double before the value is narrowed to float; both 0 and 60 are
        // accepted.
        if (v->is_number() && v->get<double>() >= 0 && v->get<double>() <= 60)
            showSeconds = v->get<float>();
        else
            Log::Warning("ProjectSettings: ads showSeconds must be a number of seconds from 0 to 60: ", v->dump());
    }
    if (auto f = it->find("fill"); f != it->end()) {
        if (!f->is_object()) {
            Log::Warning("ProjectSettings: ads fill is not an object: ", f->dump());
            return;
        }
        for (auto& [format, fills] : f->items()) {
            if (fills.is_boolean())
                fill_[format] = fills.get<bool>();
            else
                Log::Warning("ProjectSettings: ads fill of ", format, " is not a bool: ", fills.dump());
        }
    }
}

bool AdSdk::Fills(std::string_view format) const {
    auto it = fill_.find(format);
    return it == fill_.end() || it->second;
}

void AdSdk::Script(const std::string& op, AdOutcome outcome) { script_[op].push_back(std::move(outcome)); }

AdOutcome AdSdk::Next(const std::string& op) {
    // Scripted answers are used up in the order they were queued. A queue that has run empty stays
    // in the map, hence the second test.
    if (auto it = script_.find(op); it != script_.end() && !it->second.empty()) {
        AdOutcome o = std::move(it->second.front());
        it->second.pop_front();
        return o;
    }
    // The format is all that stands before the last dot: "applovin.interstitial.load" asks for the
    // fill of "applovin.interstitial", not "interstitial". An op such as "consent.update" does not
    // end in "load" and succeeds.
    const auto dot = op.rfind('.');
    if (dot != std::string::npos && op.compare(dot + 1, std::string::npos, "load") == 0)
        return Fills(std::string_view(op).substr(0, dot)) ? AdOutcome::Filled() : AdOutcome::Empty();
    return AdOutcome::Filled();
}

void AdSdk::Record(AdCall call) { calls_.push_back(std::move(call)); }

int AdSdk::Count(std::string_view op) const {
    int n = 0;
    for (const AdCall& c : calls_) n += c.op == op;
    return n;
}

const AdCall* AdSdk::Last(std::string_view op) const {
    // The result points into calls_, so it must not be kept across a later Record or ClearCalls.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->op == op) return &*it;
    return nullptr;
}

void AdSdk::Deliver(int extraFrames, std::function<void()> fn) {
    // Each post uses up one frame: with extraFrames at 2 it posts again with 1, then with 0, and
    // fn runs in the third frame. An empty fn is skipped.
    app_.Post([this, extraFrames, fn = std::move(fn)]() mutable {
        if (extraFrames > 0)
            Deliver(extraFrames - 1, std::move(fn));
        else if (fn)
            fn();
    });
}

bool AdSdk::ShowFullScreen(std::string label, std::function<void()> onClosed) {
    if (isShowingFullScreen()) return false;
    fullScreenLabel_ = std::move(label);
    onClosed_ = std::move(onClosed);
    ++fullScreenShown_;
    panel_ = AdPanel::Open(app_, fullScreenLabel_, [this] { CloseFullScreen(); });
    return true;
}

bool AdSdk::isShowingFullScreen() const { return static_cast<bool>(panel_); }

void AdSdk::CloseFullScreen() {
    if (!panel_) return;
    AdPanel* panel = panel_.Get();
    // Cleared before the panel is closed, so a repeated call returns at the top and onClosed is
    // delivered once per show.
    panel_ = nullptr;
    panel->Close();
    fullScreenLabel_.clear();
    // Delivered a frame later, when no panel is up from this show, so the callback can itself ask
    // for another ad.
    Deliver(0, std::move(onClosed_));
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onClosed_ = nullptr;
}

}  // namespace platform

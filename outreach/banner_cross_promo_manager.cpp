/*
 * Runs the promotion strip: picks the feed address, downloads the feed and its icons, and tells
 * the view when to show, hide or step on. The view draws from the persister's stored feed, so a
 * saved one can appear before the download ends. A new feed replaces it only after its icons have
 * loaded without failure. InitSystem, StartSystem and then UpdateSystem and OnChangeScene drive
 * it, and all but InitSystem do nothing while the strip is inactive.
 */
#include "outreach/banner_cross_promo_manager.h"

#include <algorithm>
#include <memory>

#include "framework/engine/lookup.h"
#include "framework/persistence/game_persisters.h"
#include "outreach/banner_cross_promo_persister.h"
#include "outreach/banner_cross_promo_view.h"
#include "outreach/cross_promo_utils.h"
#include "outreach/i_outreach_settings.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/net/web_request.h"

QLLBY_REGISTER_COMPONENT(BannerCrossPromoManager);

namespace {
void Blue(std::string_view text) { platform::Log::Info("<color=blue>", text, "</color>"); }
}  // namespace

void BannerCrossPromoManager::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_isActive, m_onScreenTop, m_scale, m_jsonUrlIOS, m_jsonUrlAndroid, m_jsonUrlAmazon,
                 m_loadJsonInterval, m_changeBannerBasedOnInterval, m_bannerChangeInterval, m_bannerView,
                 m_hideIndexSceneBanner);
}

// An address not chosen yet and an empty one differ: the first leaves the flag to decide, the
// second turns the whole strip off.
bool BannerCrossPromoManager::IsActive() const { return m_isActive && (!m_jsonURL || !m_jsonURL->empty()); }

bool BannerCrossPromoManager::IsShowing() const {
    const BannerCrossPromoView* view = m_bannerView.Get();
    return view && view->IsShowing();
}

void BannerCrossPromoManager::Hide() {
    if (BannerCrossPromoView* view = m_bannerView.Get()) view->Hide();
}

void BannerCrossPromoManager::InitSystem() {
    // Makes OnChangeScene ignore its first call, as StartSystem does the showing and downloading
    // for the opening scene.
    m_isGameStart = true;
    m_isSystemAdsOn = true;
}

void BannerCrossPromoManager::StartSystem(RuvoEngine* engine) {
    if (!IsActive()) return;
    RequiredServices required("BannerCrossPromoManager", "; the promotion strip stays empty");
    m_system = FindSystem<IOutreachSettings>(engine);
    const IOutreachSettings* system = m_system.Get();
    // Without a settings system the Android address is used.
    m_jsonURL = system && system->IsAmazonStore() ? m_jsonUrlAmazon : m_jsonUrlAndroid;
    m_gamePersisters = required(FindSystem<GamePersisters>(engine), "persister registry");
    m_persister = m_gamePersisters ? required(m_gamePersisters->GetPersister<BannerCrossPromoPersister>(),
                                              "banner cross promo persister")
                                   : nullptr;
    platform::FileSystem::CreateDirectory(platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(),
                                                                     CrossPromoUtils::kBannerCrossPromoFolder));
    ResetRotationTimer();
    BannerCrossPromoView* view = m_bannerView.Get();
    // InitView must come before ShowBanner: it hides the strip and clears the delay, so the other
    // way round the 2 second wait would be lost.
    if (view) view->InitView(this, m_persister.Get());
    ShowBanner(2);
    DownloadJson();
    if (!view) return;
    if (m_onScreenTop) view->OnTop();
    // A scale of 0 means none was set, so the icon keeps the size it was authored with.
    if (m_scale != 0) view->SetScale(m_scale);
}

void BannerCrossPromoManager::ResetRotationTimer() {
    // Emplacing also restarts a running countdown, so a freshly stored feed gets a full interval
    // before the first step.
    if (m_changeBannerBasedOnInterval)
        m_changeBannerTimer.emplace(m_bannerChangeInterval);
    else
        m_changeBannerTimer.reset();
}

void BannerCrossPromoManager::UpdateSystem(float dt) {
    if (!IsActive()) return;
    BannerCrossPromoView* view = m_bannerView.Get();
    if (view) view->UpdateView(dt);
    // UpdateTimer answers true while time is left, so the lines below run only on the tick when it
    // runs out. Without a timer, the strip steps on scene changes instead.
    if (!m_changeBannerTimer || m_changeBannerTimer->UpdateTimer(dt)) return;
    m_changeBannerTimer.emplace(m_bannerChangeInterval);
    if (!view) return;
    // Steps first and draws second, so the index names the entry on screen. OnChangeScene does it
    // the other way round.
    view->AddIndex();
    view->RefreshIcon();
}

void BannerCrossPromoManager::OnChangeScene(int index) {
    if (!IsActive()) return;
    if (m_isGameStart) {
        m_isGameStart = false;
        return;
    }
    m_currentSceneIndex = index;
    DownloadJson();
    // With a timer in charge, a scene change doesn't step the strip. Otherwise the current entry
    // is drawn and the index moved on for the next change: at index 0 of 3 this draws entry 0 and
    // leaves 1, and the next change draws entry 1.
    if (!ShowBanner(0) || m_changeBannerBasedOnInterval) return;
    if (BannerCrossPromoView* view = m_bannerView.Get()) {
        view->RefreshIcon();
        view->AddIndex();
    }
}

bool BannerCrossPromoManager::ShowBanner(int delay) {
    if (!IsActive()) return false;
    BannerCrossPromoView* view = m_bannerView.Get();
    const BannerCrossPromoPersister* persister = m_persister.Get();
    const bool hiddenHere =
        std::find(m_hideIndexSceneBanner.begin(), m_hideIndexSceneBanner.end(), m_currentSceneIndex) !=
        m_hideIndexSceneBanner.end();
    if (hiddenHere || !persister || persister->StoredData().banners.empty()) {
        // Hiding also cancels a delay still running, so the strip can't pop up later in a scene
        // where it is barred.
        if (view) view->Hide();
        return false;
    }
    if (view) view->Show(delay);
    return true;
}

void BannerCrossPromoManager::DownloadJson() {
    if (!IsActive()) return;
    if (m_isDownloading) return Blue("banner cross promo : try to load json, but still downloading last request");
    if (!m_jsonURL || m_jsonURL->empty()) return Blue("banner cross promo : empty json url");
    BannerCrossPromoPersister* persister = m_persister.Get();
    if (!persister) return;
    if (!persister->IsIntervalValid(m_loadJsonInterval))
        return Blue("banner cross promo : try to load json, but interval too short");
    // Set before the routine starts so that a second call is turned away. Each way out of LoadJson
    // has to clear it again, or no later download could begin.
    m_isDownloading = true;
    StartRoutine(LoadJson(*m_jsonURL));
}

// Takes the address by value: the coroutine keeps its own copy across suspensions, where a
// reference could be left dangling.
platform::Routine BannerCrossPromoManager::LoadJson(std::string url) {
    using platform::WebRequest;
    auto request = WebRequest::Get(url);
    request->Send();
    co_await *request;
    // Looked up after the wait, since the persister may have gone while the request was running.
    BannerCrossPromoPersister* persister = m_persister.Get();
    if (request->result() != WebRequest::Result::Success || !persister) {
        platform::Log::Info("<color=blue>banner cross promo : Load Failed", request->error(), " -- ",
                               CrossPromoUtils::ResultName(request->result()), "</color>");
        m_isImagesDownloadFailed = true;
        m_isDownloading = false;
        if (persister) persister->OnLoadFailed();
        co_return;
    }
    if (!persister->SetDownloadedData(request->text())) {
        m_isDownloading = false;
        co_return;
    }
    // The text has been handed over, so the response is released now and not held in the coroutine
    // frame while the icons load.
    request.reset();

    m_isImagesDownloadFailed = false;
    m_isDifferentVersion = false;
    // Shared with the icon routine, which reports through it; failed and differentVersion are read
    // once that routine has been awaited.
    auto pass = std::make_shared<CrossPromoUtils::IconPass>();
    // Named first: temporaries in a co_await expression are not safe with every compiler.
    CrossPromoUtils::IconFailure onFailure = [held = m_persister](const std::string& error, WebRequest::Result result) {
        platform::Log::Info("<color=blue> banner cross promo : Load Failed", error, " -- ",
                               CrossPromoUtils::ResultName(result), "</color>");
        if (BannerCrossPromoPersister* p = held.Get()) p->OnLoadFailed();
    };
    platform::Routine icons =
        CrossPromoUtils::LoadIcons(persister->DownloadedData().banners, persister->StoredData().banners,
                                   std::string(CrossPromoUtils::kBannerCrossPromoFolder), pass, std::move(onFailure));
    co_await std::move(icons);
    m_isDifferentVersion = pass->differentVersion;
    // The raw pointer from before the icon wait may be stale, so it is fetched again.
    persister = m_persister.Get();
    // Leaves before OnLoadSuccess, so the strip goes on with the feed it had.
    if (pass->failed || !persister) {
        m_isImagesDownloadFailed = true;
        m_isDownloading = false;
        co_return;
    }
    if (m_isDifferentVersion) {
        Blue("banner cross promo : refresh stored json");
        ResetRotationTimer();
        // Must precede RefreshIcon and ShowBanner, which both read the stored feed. On a first run
        // that feed was empty and the strip hidden, so ShowBanner is what brings it up.
        persister->OnLoadSuccess();
        if (BannerCrossPromoView* view = m_bannerView.Get()) view->RefreshIcon();
        ShowBanner(0);
    } else {
        Blue("banner cross promo : same version");
    }
    m_isDownloading = false;
    persister->CleanDownloadedData();
}

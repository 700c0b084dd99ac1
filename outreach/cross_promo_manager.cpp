/*
 * Runs the promotion bar and popup and keeps their feed fresh. StartSystem picks the feed address,
 * sets up both views from the saved feed and asks for a download; later scene changes ask for
 * another and decide which views appear. LoadJson fetches the feed and then the icons it names,
 * and the new feed replaces the saved one only if all of that worked and something differs.
 * UpdateSystem passes time on to the views, whose delays and animations depend on it. While
 * m_isActive is false none of this happens, and m_isDownloading keeps downloads from overlapping.
 */
#include "outreach/cross_promo_manager.h"

#include <algorithm>
#include <memory>

#include "framework/engine/lookup.h"
#include "framework/persistence/game_persisters.h"
#include "outreach/cross_promo_banner.h"
#include "outreach/cross_promo_persister.h"
#include "outreach/cross_promo_popup.h"
#include "outreach/cross_promo_utils.h"
#include "outreach/i_outreach_settings.h"
#include "outreach/parental_gateway.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/net/web_request.h"

QLLBY_REGISTER_COMPONENT(CrossPromoManager);

namespace {
bool Contains(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}
}  // namespace

void CrossPromoManager::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_isActive, m_jsonUrlIOS, m_jsonUrlAndroid, m_jsonUrlAmazon, m_loadJsonInterval, m_banner,
                 m_popup, m_indexSceneBanner, m_indexScenePopup, m_parentalGateway);
}

void CrossPromoManager::InitSystem() {
    if (!m_isActive) return;
    // Makes OnChangeScene skip its first call, since StartSystem already shows the bar and asks
    // for a download.
    m_isGameStart = true;
    m_isSystemAdsOn = true;
}

void CrossPromoManager::StartSystem(RuvoEngine* engine) {
    if (!m_isActive) return;
    RequiredServices required("CrossPromoManager", "; the promotion bar and popup stay empty");
    m_system = FindSystem<IOutreachSettings>(engine);
    const IOutreachSettings* system = m_system.Get();
    // Without a settings system this is false, which selects the Android address.
    m_hideAdText = system && system->IsAmazonStore();
    m_jsonURL = m_hideAdText ? m_jsonUrlAmazon : m_jsonUrlAndroid;
    m_gamePersisters = required(FindSystem<GamePersisters>(engine), "persister registry");
    m_persister = m_gamePersisters
                      ? required(m_gamePersisters->GetPersister<CrossPromoPersister>(), "cross promo persister")
                      : nullptr;
    platform::FileSystem::CreateDirectory(platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(),
                                                                     CrossPromoUtils::kCrossPromoFolder));
    // An empty scene list means scene 0 alone.
    if (m_indexSceneBanner.empty()) m_indexSceneBanner.push_back(0);
    if (m_indexScenePopup.empty()) m_indexScenePopup.push_back(0);
    if (ParentalGateway* gate = m_parentalGateway.Get()) gate->InitParentalGateway(engine, {});
    // InitView hides the bar and clears its timer, so ShowBanner has to follow it.
    if (CrossPromoBanner* banner = m_banner.Get()) banner->InitView(this, m_persister.Get(), m_hideAdText);
    ShowBanner(2);
    if (CrossPromoPopup* popup = m_popup.Get()) popup->InitView(this, m_persister.Get(), m_hideAdText);
    DownloadJson();
}

void CrossPromoManager::UpdateSystem(float dt) {
    if (!m_isActive) return;
    if (ParentalGateway* gate = m_parentalGateway.Get()) gate->UpdateParentalGateway(dt);
    if (CrossPromoBanner* banner = m_banner.Get()) banner->UpdateView(dt);
    if (CrossPromoPopup* popup = m_popup.Get()) popup->UpdateView(dt);
}

void CrossPromoManager::OnChangeScene(int index) {
    if (!m_isActive) return;
    if (m_isGameStart) {
        m_isGameStart = false;
        return;
    }
    m_currentSceneIndex = index;
    DownloadJson();
    ShowBanner(2);
    ShowPopup(2, false);
}

void CrossPromoManager::ShowBanner(int delay) {
    if (!m_isActive) return;
    CrossPromoBanner* banner = m_banner.Get();
    if (!banner) return;
    const CrossPromoPersister* persister = m_persister.Get();
    if (Contains(m_indexSceneBanner, m_currentSceneIndex) && persister && !persister->StoredData().banners.empty())
        banner->Show(delay);
    else
        banner->Hide();
}

// isAnyScene skips only the scene list; the ads switch and a non-empty popup list are still
// required.
void CrossPromoManager::ShowPopup(int delay, bool isAnyScene) {
    if (!m_isActive || !m_isSystemAdsOn) return;
    if (!isAnyScene && !Contains(m_indexScenePopup, m_currentSceneIndex)) return;
    const CrossPromoPersister* persister = m_persister.Get();
    if (!persister || persister->StoredData().popups.empty()) return;
    if (CrossPromoPopup* popup = m_popup.Get()) popup->Show(delay);
}

void CrossPromoManager::DownloadJson() {
    if (!m_isActive) return;
    if (m_isDownloading) return platform::Log::Info("cross promo : try to load json, but still downloading last request");
    if (!m_jsonURL || m_jsonURL->empty()) return platform::Log::Info("cross promo : empty json url");
    CrossPromoPersister* persister = m_persister.Get();
    if (!persister) return;
    // Checked last because a passing call also records the time: asked earlier, a request stopped
    // by another check would still use up the interval.
    if (!persister->IsIntervalValid(m_loadJsonInterval))
        return platform::Log::Info("cross promo : try to load json, but interval too short");
    m_isDownloading = true;
    StartRoutine(LoadJson(*m_jsonURL));
}

// Takes url by value, as the coroutine may still be running after its caller's string has changed
// or gone.
platform::Routine CrossPromoManager::LoadJson(std::string url) {
    using platform::WebRequest;
    auto request = WebRequest::Get(url);
    request->Send();
    co_await *request;
    // Looked up again after each wait, since the persister may be gone by the time the routine
    // resumes.
    CrossPromoPersister* persister = m_persister.Get();
    if (request->result() != WebRequest::Result::Success || !persister) {
        platform::Log::Info("cross promo : Json Load Failed ", request->error());
        m_isImagesDownloadFailed = true;
        m_isDownloading = false;
        // Clears the recorded time, so the next scene change can retry without waiting for the
        // interval.
        if (persister) persister->OnLoadFailed();
        co_return;
    }
    // An unusable feed leaves the recorded time alone, so the next try has to wait for the
    // interval.
    if (!persister->SetDownloadedData(request->text())) {
        m_isDownloading = false;
        co_return;
    }
    request.reset();

    m_isImagesDownloadFailed = false;
    m_isDifferentVersion = false;
    auto pass = std::make_shared<CrossPromoUtils::IconPass>();
    const std::string folder(CrossPromoUtils::kCrossPromoFolder);
    // Named first: temporaries in a co_await expression are not safe with every compiler.
    CrossPromoUtils::IconFailure onFailure = [held = m_persister](const std::string& error, WebRequest::Result) {
        platform::Log::Info("cross promo : Load Failed ", error);
        if (CrossPromoPersister* p = held.Get()) p->OnLoadFailed();
    };
    platform::Routine banners = CrossPromoUtils::LoadIcons(
        persister->DownloadedData().banners, persister->StoredData().banners, folder, pass, onFailure);
    co_await std::move(banners);
    persister = m_persister.Get();
    if (pass->failed || !persister) {
        m_isImagesDownloadFailed = true;
        m_isDownloading = false;
        co_return;
    }
    // Shares the pass with the banners, so a difference found there still counts when the popups
    // match.
    platform::Routine popups = CrossPromoUtils::LoadIcons(
        persister->DownloadedData().popups, persister->StoredData().popups, folder, pass, std::move(onFailure));
    co_await std::move(popups);
    m_isDifferentVersion = pass->differentVersion;
    persister = m_persister.Get();
    if (!persister) {
        m_isDownloading = false;
        co_return;
    }
    if (pass->failed) {
        // The saved feed stays in use, while icons already written remain cached and are not
        // fetched again on the next try.
        m_isImagesDownloadFailed = true;
    } else if (m_isDifferentVersion) {
        // Saved first, because both views redraw from StoredData. An unchanged feed skips this
        // branch and leaves the views as they are.
        persister->OnLoadSuccess();
        if (CrossPromoBanner* banner = m_banner.Get()) banner->RefreshIcons();
        if (CrossPromoPopup* popup = m_popup.Get()) popup->RefreshIcon();
        // Brings up a bar that had no entries before, or hides it if the new feed has none. A wait
        // already running keeps its own delay.
        ShowBanner(0);
    }
    m_isDownloading = false;
    persister->CleanDownloadedData();
}

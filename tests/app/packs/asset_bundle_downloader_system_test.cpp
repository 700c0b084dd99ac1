// The downloader against the real pack builder's output, served on 127.0.0.1, through the real
// HTTP client and pack cache.
#include "app/packs/asset_bundle_downloader_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "app/packs/asset_bundle_download_message.h"
#include "app/packs/asset_bundle_storage.h"
#include "platform/core/file_system.h"
#include "platform/data/template.h"
#include "platform/net/pack_cache.h"
#include "platform/render/sprite.h"
#include "platform/resources/pack_manifest.h"
#include "tests/app/packs/pack_rig.h"

using namespace platform;
using pack_rig::Fault;
using pack_rig::PackRig;

namespace {

// Whole download runs are driven from Download to their last event and judged by what they leave
// behind: the event strings the listeners received, the requests the server counted, and the files
// and cache entries on the device. A test publishes content with Release, builds a system with
// MakeSystem, then starts a run and steps frames until it ends. Reachability and faults are set
// before the run that should meet them. Several tests run again on the same device folder, so what
// an earlier run stored decides what the later one asks for.
const std::string kNoInternet(AssetBundleDownloadMessage::NO_INTERNET_CONECTION);
const std::string kMobile(AssetBundleDownloadMessage::MOBILE_DATA_USED);
const std::string kUpdate(AssetBundleDownloadMessage::UPDATE_AVAILABLE);
const std::string kCanceled(AssetBundleDownloadMessage::DOWNLOAD_CANCELED);

class DownloaderTest : public PackRig {
protected:
    // The expected hash is read from the manifest being served, so no hash is written into the
    // tests and rebuilt packs need no change here.
    Hash128 ServedHash(const std::string& manifestPath) { return PackManifest::ReadHash(ServedFile(manifestPath)); }
    // Name and hash must both match, so the manifest path has to belong to the release whose pack
    // is expected in the cache.
    bool Cached(const std::string& name, const std::string& manifestPath) {
        return PackCache::Default().IsCached(name, ServedHash(manifestPath));
    }
};

TEST_F(DownloaderTest, FirstRunFetchesEveryPackKeepsItsFilesAndASecondRunComesFromTheCache) {
    Release("1");
    MakeSystem();
    std::vector<AssetBundleDownloadState> phases;
    // Subscribed before Download so that the first state, CHECK_VERSION, is not missed.
    system->Events()->OnChangeDownloadState.Subscribe([&](AssetBundleDownloadState s) { phases.push_back(s); });
    ASSERT_TRUE(system->Download());
    EXPECT_EQ(events, std::vector<std::string>{"start"});  // fired inside Download
    ASSERT_TRUE(RunToEnd());
    // Each pack reports "change index total" and then "actual": 0 when it came from the server, 1
    // when the cache had it.
    EXPECT_EQ(events,
              (std::vector<std::string>{"start", "change 0 2", "actual 0", "change 1 2", "actual 0", "complete"}));
    EXPECT_GT(updates, 0);
    using S = AssetBundleDownloadState;
    // DOWNLOAD_ASSET appears once although two packs are fetched: a state is reported when the
    // phase is entered, not per pack.
    EXPECT_EQ(phases, (std::vector<S>{S::CHECK_VERSION, S::CHECK_MANIFEST, S::COMPARE_MANIFEST, S::CHECK_CACHE,
                                      S::DOWNLOAD_ASSET}));

    ASSERT_TRUE(system->HasBundle("shop") && system->HasBundle("beach"));
    auto store = system->ActiveStorage();
    EXPECT_NE(store->LoadBundleItemOf<Template>("shop", "NavigationGroup"), nullptr);
    EXPECT_NE(store->LoadBundleItem<Sprite>("shop_sign"), nullptr);
    EXPECT_EQ(system->IsLatestVersion("shop"), BundleStatus::Downloaded);
    EXPECT_EQ(system->IsLatestVersion("lake"), BundleStatus::NotDownloaded);
    // The version file and each manifest in use are kept on the device.
    EXPECT_EQ(FileSystem::ReadAllText(data.File("version.json")), ServedFile("/version.json"));
    // The device copy drops the release number: shop_1.manifest is kept as shop.manifest.
    EXPECT_EQ(FileSystem::ReadAllText(data.File("manifest/shop.manifest")), ServedFile("/Android/1/shop_1.manifest"));
    EXPECT_TRUE(Cached("shop", "/Android/1/shop_1.manifest"));
    // Every manifest and pack request carries a fresh cache-busting query; the server saw paths.
    EXPECT_EQ(Requests("/Android/1/shop_1.manifest"), 1);
    // Requests matches by the start of the path, so beach_1 counts both beach_1.manifest and
    // beach_1 itself, which makes 2.
    EXPECT_EQ(Requests("/Android/1/beach_1"), 2);

    // Again, now on mobile data: everything is held, so nothing is asked and no pack is fetched.
    Device::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    ClearRequests();
    // A new system holds nothing in memory, so the packs of this run can only come from what the
    // first one left on the device.
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(events,
              (std::vector<std::string>{"start", "change 0 2", "actual 1", "change 1 2", "actual 1", "complete"}));
    EXPECT_EQ(Requests("/Android/1/shop_1"), 1);  // its manifest only
    EXPECT_TRUE(system->HasBundle("shop"));
}

TEST_F(DownloaderTest, DownloadRefusalsFireNothing) {
    Release("1");
    MakeSystem();
    // Neither name is in the pack record, so there is nothing to run and not even "start" is
    // fired.
    EXPECT_FALSE(system->Download({"lake", "forest"}));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(system->IsDownloading());

    ASSERT_TRUE(system->Download({"beach"}));
    EXPECT_FALSE(system->Download());
    EXPECT_TRUE(log.Contains("Download still in Progress"));
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(system->HasBundle("shop"));
    EXPECT_TRUE(system->HasBundle("beach"));
    // Ended runs are forgotten: another may start.
    EXPECT_TRUE(DownloadAll({"shop"}));
    EXPECT_TRUE(system->HasBundle("shop"));

    // A second start with new settings keeps the listeners and what the device received.
    system->m_bundleData.clear();
    // StartSystem reads the settings again; with the records cleared Download is refused, yet the
    // packs already loaded stay available.
    system->StartSystem(nullptr);
    events.clear();
    EXPECT_FALSE(system->Download());
    EXPECT_TRUE(log.Contains("No Bundle Data found"));
    EXPECT_TRUE(system->HasBundle("shop"));
    EXPECT_EQ(system->IsLatestVersion("beach"), BundleStatus::Downloaded);
}

TEST_F(DownloaderTest, ThePackRecordIsTheRunningPlatformsElseTheFirstAndroidOne) {
    struct Case {
        RuntimePlatform platform;
        const char* expectedSub;
    };
    for (const Case& c : {Case{RuntimePlatform::IPhone, "iOS"}, Case{RuntimePlatform::Other, "Android"},
                          Case{RuntimePlatform::Android, "Android"}}) {
        Device::SetPlatform(c.platform);
        MakeSystem();
        BundleData ios;
        ios.m_bundleName = {"shop"};
        ios.m_subFodlerUrl = "/iOS";
        ios.m_targetPlatform = BundleVersion::IOS;
        // The iOS record goes in front of the Android one, so the Other case proves the fallback
        // looks for the first Android record and not simply for index 0.
        system->m_bundleData.insert(system->m_bundleData.begin(), ios);
        // MakeSystem has already chosen a record, so the choice must be made again with the new
        // list.
        system->StartSystem(nullptr);
        ASSERT_TRUE(system->UsedBundleData());
        EXPECT_EQ(system->UsedBundleData()->actualURL, http.Url("/") + c.expectedSub + "/") << c.expectedSub;
    }
}

TEST_F(DownloaderTest, ContentServerMustBeHttpsOrTheLocalServer) {
    MakeSystem();
    // In turn: plain http to a foreign host, a wrong scheme on the loopback address, a host name
    // that merely begins with that address, the address used as user name and password before the
    // real host, and no address at all.
    for (const char* url : {"http://example.com/packs", "ftp://127.0.0.1/", "http://127.0.0.1.example.com/",
                            "http://127.0.0.1:80@example.com/", ""}) {
        system->m_url = url;
        system->StartSystem(nullptr);
        EXPECT_FALSE(system->UsedBundleData()) << url;
        EXPECT_FALSE(system->Download()) << url;
    }
    // https may name any host; plain http passes only for the loopback address, with or without a
    // port or closing slash.
    for (const char* url : {"https://packs.example.com/", "http://127.0.0.1:8765", "http://127.0.0.1/"}) {
        system->m_url = url;
        system->StartSystem(nullptr);
        EXPECT_TRUE(system->UsedBundleData()) << url;
    }
    // The test server only counts in test mode.
    system->m_url = "https://packs.example.com/";
    // In test mode m_urlTest is the address that is checked, so the valid m_url does not help.
    system->m_testMode = true;
    system->m_urlTest = "http://example.com/";
    system->StartSystem(nullptr);
    EXPECT_FALSE(system->UsedBundleData());
}

TEST_F(DownloaderTest, MobileDataIsAskedAboutAndARefusalStoresNothing) {
    Release("1");
    Device::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    MakeSystem();
    IDownloadProgress* held = nullptr;
    system->InitErr(
        [&](const std::string&, IDownloadProgress* p) {
            held = p;
            p->OnInterupted();
        },
        nullptr);
    ASSERT_TRUE(system->Download());
    // The short sleep gives the HTTP exchange real time between frames; the loop gives up after
    // 2000 steps, at least two seconds.
    for (int i = 0; i < 2000 && !held; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(events.back(), "warning " + kMobile);
    // Held: the run waits for the answer however long it takes.
    Step(30);
    EXPECT_TRUE(system->IsDownloading());
    // Answer 1 is no. It is given before the hold is released, because a run that goes on
    // unanswered takes the silence as yes, as the next test shows.
    held->OnConfirmed(1);
    held->OnContinueProgress();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(events.back(), "fail " + kCanceled);
    EXPECT_FALSE(system->ActiveStorage());
    // The manifest was fetched, but it is written to the device only once its pack has arrived.
    EXPECT_FALSE(FileSystem::DirectoryExists(data.File("manifest")));
    EXPECT_FALSE(Cached("shop", "/Android/1/shop_1.manifest"));
    EXPECT_EQ(Requests("/Android/1/shop_1"), 1);  // the manifest, never the pack
}

TEST_F(DownloaderTest, AnswersToAWarning) {
    Release("1");
    Device::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    struct Case {
        const char* what;
        bool hold;
        // The index of the chosen answer: 0 is yes, 1 is no.
        int answerInCall;  // -1: none
        bool completes;
    };
    for (const Case& c :
         {Case{"nobody holds: yes", false, -1, true}, Case{"no given during the call counts", false, 1, false},
          Case{"yes given during the call", true, 0, true}}) {
        // Nothing held from the case before, so the question comes again.
        FileSystem::DeleteDirectory(data.File("cache"));
        FileSystem::DeleteDirectory(data.File("manifest"));
        MakeSystem();
        system->InitErr(
            [&](const std::string&, IDownloadProgress* p) {
                if (c.hold) p->OnInterupted();
                if (c.answerInCall >= 0) p->OnConfirmed(c.answerInCall);
                if (c.hold) p->OnContinueProgress();
            },
            nullptr);
        // True means the run started and ended, not that it succeeded; the refused case passes
        // here too.
        ASSERT_TRUE(DownloadAll()) << c.what;
        // One question covers the whole run, although two packs are to be fetched.
        EXPECT_EQ(std::count(events.begin(), events.end(), "warning " + kMobile), 1) << c.what;
        EXPECT_EQ(events.back(), c.completes ? "complete" : "fail " + kCanceled) << c.what;
        EXPECT_EQ(system->HasBundle("shop"), c.completes) << c.what;
    }
}

TEST_F(DownloaderTest, StoppingARunMidDownloadReportsCancelOnceAndKeepsNothing) {
    Release("1");
    // The server never finishes this answer, which keeps the run on its first pack until the test
    // stops it.
    SetFault("/Android/1/shop_1", Fault::Stall);
    MakeSystem();
    ASSERT_TRUE(system->Download());
    // Reading the last event is valid from the first pass, since Download has already fired
    // "start".
    for (int i = 0; i < 400 && events.back() != "change 0 2"; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(events.back(), "change 0 2");
    static_cast<IDownloadProgress*>(system)->OnStopProgress();
    // The stop takes effect within the call, before another frame is stepped.
    EXPECT_FALSE(system->IsDownloading());
    // Further frames would bring out a second report from the abandoned request.
    Step(20);
    EXPECT_EQ(std::count(events.begin(), events.end(), "fail " + kCanceled), 1);
    EXPECT_EQ(events.back(), "fail " + kCanceled);
    EXPECT_FALSE(system->HasBundle("shop"));
    static_cast<IDownloadProgress*>(system)->OnStopProgress();  // no run: nothing
    EXPECT_EQ(std::count(events.begin(), events.end(), "fail " + kCanceled), 1);
    // A new run starts cleanly once the server answers again.
    SetFault("/Android/1/shop_1", Fault::None);
    EXPECT_TRUE(DownloadAll());
    EXPECT_EQ(events.back(), "complete");
}

}  // namespace

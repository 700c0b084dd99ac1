// Every way a run can fail, phase by phase: the failure reaches the listeners, the run ends, and
// nothing the child has saved, nor any file or pack the device already held, changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/packs/asset_bundle_download_message.h"
#include "app/packs/asset_bundle_downloader_system.h"
#include "app/packs/asset_bundle_storage.h"
#include "platform/core/file_system.h"
#include "platform/data/template.h"
#include "platform/net/pack_cache.h"
#include "platform/packs/pack_builder.h"
#include "platform/resources/pack_manifest.h"
#include "tests/app/packs/pack_rig.h"

using namespace platform;
using pack_rig::Fault;
using pack_rig::PackRig;

namespace {

const std::string kNoInternet(AssetBundleDownloadMessage::NO_INTERNET_CONECTION);

class DownloadFaultsTest : public PackRig {
protected:
    // What a child has played so far: a save of its own beside whatever the packs left.
    void ChildSave() {
        data.Write("charactersData.txt", R"({"m_characters":[{"m_id":"kid"}]})");
        data.Write("gameData/shop.txt", R"({"objects":["cake"]})");
    }
    // The device's files, less those a run rightly replaces before it fails (the version file, and
    // whatever belongs to the packs given).
    std::map<std::string, std::string> Kept(std::vector<std::string> skip = {}) const {
        skip.push_back("version.json");
        auto files = DataFiles();
        std::erase_if(files, [&](const auto& f) {
            for (const std::string& s : skip)
                if (f.first.find(s) != std::string::npos) return true;
            return false;
        });
        return files;
    }
    void ExpectFailure(const std::string& what) {
        ASSERT_FALSE(events.empty()) << what;
        EXPECT_EQ(events.back().rfind("fail ", 0), 0u) << what << ": " << events.back();
        EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 0) << what;
        EXPECT_FALSE(system->IsDownloading()) << what;
    }
};

TEST_F(DownloadFaultsTest, PackFaultsFailTheRunAndStoreNothing) {
    Release("1");
    ChildSave();
    struct Case {
        Fault fault;
        const char* what;
    };
    ShortLimits(4000, 800);  // a stall ends at the whole-request timeout; 5000 bytes are over the cap
    for (const Case& c : {Case{Fault::NotFound, "error page"}, Case{Fault::ErrorPage, "error page served as 200"},
                          Case{Fault::Stall, "stall"}, Case{Fault::Cut, "cut body"},
                          Case{Fault::Oversize, "oversized body"}, Case{Fault::WrongHash, "wrong hash"}}) {
        SetFault("/Android/1/shop_1", c.fault);
        const auto before = Kept();
        MakeSystem();
        ASSERT_TRUE(DownloadAll()) << c.what;
        ExpectFailure(c.what);
        EXPECT_NE(events.back(), "fail ") << c.what << ": the failure names its cause";
        EXPECT_FALSE(system->HasBundle("shop")) << c.what;
        EXPECT_FALSE(
            PackCache::Default().IsCached("shop", PackManifest::ReadHash(ServedFile("/Android/1/shop_1.manifest"))))
            << c.what;
        // No manifest is kept for a pack that did not arrive, so the next run fetches it again.
        EXPECT_EQ(Kept(), before) << c.what;
        EXPECT_FALSE(FileSystem::Exists(data.File("manifest/shop.manifest"))) << c.what;
    }
    // The fault gone, the next run brings the pack.
    SetFault("/Android/1/shop_1", Fault::None);
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(events.back(), "complete");
    EXPECT_TRUE(system->HasBundle("shop"));
}

TEST_F(DownloadFaultsTest, AFailureAtEachPhaseLeavesEverythingOnTheDeviceAsItWas) {
    Release("1");
    MakeSystem();
    ASSERT_TRUE(DownloadAll());  // the device now holds version 1: files, manifests, cache
    ASSERT_EQ(events.back(), "complete");
    ChildSave();
    Release("2", "b");  // the server moves on
    const auto kept = DataFiles();

    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::string> mayChange;  // packs stored before the failure
    };
    const std::vector<Case> cases = {
        {"version file without network and without a device copy",
         [&] {
             FileSystem::DeleteFile(data.File("version.json"));
             Device::SetReachability(NetworkReachability::NotReachable);
             SetFault("/version.json", Fault::NotFound);
         },
         {}},
        {"manifest unreachable and the device copy is no manifest",
         [&] {
             data.Write("manifest/beach.manifest", "<html>oops</html>");
             SetFault("/Android/2/beach_2.manifest", Fault::NotFound);
         },
         {}},
        {"manifest in use without a hash",
         [&] {
             // The server is unreachable, so the device copy is the one in use.
             SetFault("/Android/2/shop_2.manifest", Fault::NotFound);
             data.Write("manifest/shop.manifest", "ManifestFileVersion: 1\n\n\n\n\nHash: not-a-hash\n\n\n\n");
         },
         {}},
        {"new pack cut off mid-download", [&] { SetFault("/Android/2/shop_2", Fault::Cut); }, {}},
        {"second pack missing",
         [&] {
             FileSystem::DeleteDirectory(data.File("cache/beach"));  // so it must come from the server
             SetFault("/Android/2/beach_2", Fault::NotFound);
         },
         {"shop"}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same device state.
        for (const auto& [file, text] : kept) data.Write(file, text);
        Device::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        c.arrange();
        const auto before = Kept(c.mayChange);
        MakeSystem();
        ASSERT_TRUE(DownloadAll()) << c.what;
        ExpectFailure(c.what);
        EXPECT_EQ(Kept(c.mayChange), before) << c.what;
        EXPECT_EQ(FileSystem::ReadAllText(data.File("charactersData.txt")), kept.at("charactersData.txt")) << c.what;
        SetFault("/version.json", Fault::None);
        SetFault("/Android/2/shop_2.manifest", Fault::None);
        SetFault("/Android/2/beach_2.manifest", Fault::None);
        SetFault("/Android/2/shop_2", Fault::None);
        SetFault("/Android/2/beach_2", Fault::None);
    }
}

// A hostile server at one step of a first run (`path` empty: the shop pack replaced by a nest
// bomb with its true hash). The run fails within seconds, the game goes on, nothing new is cached
// and the child's saves are untouched; once the server is mended the same device downloads.
struct Hostile {
    const char* what;
    std::string path;
    Fault fault;
};

class HostileServerTest : public DownloadFaultsTest {
protected:
    void SetUp() override {
        HttpLimits l;
        l.totalTimeoutMs = 20'000;
        l.lowSpeedWindowSeconds = 1;  // shipped: 15 s
        WebRequest::SetLimits(l);
    }
    void Expect(const std::vector<Hostile>& cases) {
        const std::string bombTemplate = R"({"name":"NavigationGroup","m":)" + std::string(100'000, '[') +
                                         std::string(100'000, ']') + R"(,"k":1})";
        for (const Hostile& c : cases) {
            FileSystem::DeleteDirectory(data.File("cache"));
            FileSystem::DeleteDirectory(data.File("manifest"));
            FileSystem::DeleteFile(data.File("version.json"));
            Release("1");
            if (c.path.empty()) {
                // The builder refuses to write such a pack, so it is made by hand, with its true hash.
                const auto archive = PackBuilder::BuildArchive(
                    {{"NavigationGroup.json", std::vector<uint8_t>(bombTemplate.begin(), bombTemplate.end())}});
                ASSERT_TRUE(archive);
                ASSERT_TRUE(FileSystem::WriteAllBytes(content.File("Android/1/shop_1"), *archive));
                ASSERT_TRUE(FileSystem::WriteAllText(content.File("Android/1/shop_1.manifest"),
                                                     PackManifest::Write("shop", *archive, {"navigationgroup"})));
            }
            ChildSave();
            auto before = DataFiles();
            if (!c.path.empty()) SetFault(c.path, c.fault);
            MakeSystem();
            const auto start = std::chrono::steady_clock::now();
            ASSERT_TRUE(DownloadAll()) << c.what;
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << c.what;
            ExpectFailure(c.what);
            EXPECT_FALSE(system->HasBundle("shop")) << c.what;
            EXPECT_FALSE(FileSystem::DirectoryExists(data.File("cache/shop"))) << c.what;
            EXPECT_FALSE(FileSystem::Exists(data.File("manifest/shop.manifest"))) << c.what;
            auto after = DataFiles();
            after.erase("version.json");  // a readable version file is kept, as on any run
            EXPECT_EQ(after, before) << c.what;
            if (!c.path.empty()) SetFault(c.path, Fault::None);
        }
        Release("1");
        MakeSystem();
        ASSERT_TRUE(DownloadAll());
        EXPECT_EQ(events.back(), "complete");
        EXPECT_TRUE(system->HasBundle("shop"));
    }
};

TEST_F(HostileServerTest, VersionFilesThatNestDeepNeverEndOrNeverComeFailTheRun) {
    Expect({{"deep version file", "/version.json", Fault::DeepJson},
            {"version file without end", "/version.json", Fault::Endless},
            {"silent version file", "/version.json", Fault::Stall}});
}

TEST_F(HostileServerTest, ManifestsThatNeverEndOrLeadAwayFailTheRun) {
    Expect({{"manifest without end", "/Android/1/shop_1.manifest", Fault::Endless},
            {"manifest redirected away", "/Android/1/shop_1.manifest", Fault::Away}});
}

TEST_F(HostileServerTest, PacksThatNeverEndTrickleLeadAwayOrNestDeepFailTheRun) {
    Expect({{"pack without end", "/Android/1/shop_1", Fault::Endless},
            {"trickling pack", "/Android/1/shop_1", Fault::Trickle},
            {"pack redirected away", "/Android/1/shop_1", Fault::Away},
            {"nest-bomb pack with its true hash", "", Fault::None}});
}

TEST_F(DownloadFaultsTest, NoNetworkWithoutDeviceCopiesIsReportedAfterHalfASecond) {
    Release("1");
    Device::SetReachability(NetworkReachability::NotReachable);
    MakeSystem();
    ASSERT_TRUE(system->Download());
    Step(29);  // 29 frames of 1/60 s: still waiting
    EXPECT_TRUE(system->IsDownloading());
    Step(2);
    EXPECT_FALSE(system->IsDownloading());
    EXPECT_EQ(events.back(), "fail " + kNoInternet);
    EXPECT_EQ(http.hits(), 0);
}

TEST_F(DownloadFaultsTest, DeviceCopiesStandInForAnUnreachableServer) {
    Release("1");
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    const auto kept = DataFiles();
    for (const char* path : {"/version.json", "/Android/1/shop_1.manifest", "/Android/1/beach_1.manifest"})
        SetFault(path, Fault::NotFound);
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(events,
              (std::vector<std::string>{"start", "change 0 2", "actual 1", "change 1 2", "actual 1", "complete"}));
    EXPECT_EQ(DataFiles(), kept);
}

TEST_F(DownloadFaultsTest, AnUnreadableVersionFileIsNeverSavedAndTheDeviceCopyStandsIn) {
    Release("1");
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    const auto deviceCopy = FileSystem::ReadAllText(data.File("version.json"));
    for (Fault f : {Fault::ErrorPage, Fault::NotFound}) {
        SetFault("/version.json", f);
        MakeSystem();
        ASSERT_TRUE(DownloadAll());
        EXPECT_EQ(events.back(), "complete");
        EXPECT_EQ(FileSystem::ReadAllText(data.File("version.json")), deviceCopy);
    }
    // Without a device copy an unreadable answer fails the run, and the run still ends.
    FileSystem::DeleteFile(data.File("version.json"));
    SetFault("/version.json", Fault::ErrorPage);
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    ExpectFailure("unreadable version file");
    EXPECT_TRUE(log.Contains("Cannot find bundle version file"));
    EXPECT_FALSE(FileSystem::Exists(data.File("version.json")));
}

TEST_F(DownloadFaultsTest, AServerManifestThatIsNoManifestIsAFailedFetch) {
    Release("1");
    SetFault("/Android/1/shop_1.manifest", Fault::ErrorPage);
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    ExpectFailure("error page for a manifest");
    EXPECT_TRUE(log.Contains("Cannot find manifest file of shop"));
    EXPECT_FALSE(FileSystem::DirectoryExists(data.File("manifest")));

    // With a usable device copy the error page changes nothing: the copy stays in use.
    SetFault("/Android/1/shop_1.manifest", Fault::None);
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    const auto copy = FileSystem::ReadAllText(data.File("manifest/shop.manifest"));
    SetFault("/Android/1/shop_1.manifest", Fault::ErrorPage);
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(FileSystem::ReadAllText(data.File("manifest/shop.manifest")), copy);
}

TEST_F(DownloadFaultsTest, AFailureAfterAnEarlierSuccessReportsItsOwnCauseAndKeepsWhatWasStored) {
    Release("1");
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    auto before = system->ActiveStorage()->GetBundle("shop");
    ASSERT_TRUE(before);
    Release("2", "b");
    SetFault("/Android/2/shop_2", Fault::WrongHash);
    // Same system, same downloader: its earlier pack must not pass for this one.
    events.clear();
    ASSERT_TRUE(DownloadAll());
    ExpectFailure("tampered update");
    EXPECT_NE(events.back(), "fail Cannot connect to destination host");
    EXPECT_EQ(system->ActiveStorage()->GetBundle("shop"), before);
}

TEST_F(DownloadFaultsTest, UnsafePackNamesNeverBecomeFilesOrFolders) {
    Release("1");
    ChildSave();
    const auto before = Kept();
    MakeSystem({"../evil", "shop/../../x"});
    ASSERT_TRUE(DownloadAll());
    ExpectFailure("unsafe names");
    EXPECT_EQ(Kept(), before);
    EXPECT_FALSE(FileSystem::Exists(data.path() + "/../evil.manifest"));
    EXPECT_FALSE(FileSystem::Exists(data.path() + "/../x.manifest"));
}

}  // namespace

// A newer release on the server: the question, taking it or keeping what the device has, and the
// old version leaving the pack cache only once the new one is stored.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/packs/asset_bundle_download_message.h"
#include "app/packs/asset_bundle_downloader_system.h"
#include "app/packs/asset_bundle_storage.h"
#include "platform/core/file_system.h"
#include "platform/data/template.h"
#include "platform/net/pack_cache.h"
#include "platform/resources/pack_manifest.h"
#include "tests/app/packs/pack_rig.h"

using namespace platform;
using pack_rig::Fault;
using pack_rig::PackRig;

namespace {

const std::string kUpdate(AssetBundleDownloadMessage::UPDATE_AVAILABLE);

class PackUpdatesTest : public PackRig {
protected:
    void SetUp() override {
        Release("1");
        MakeSystem();
        ASSERT_TRUE(DownloadAll());
        ASSERT_EQ(events.back(), "complete");
        oldHash = PackManifest::ReadHash(ServedFile("/Android/1/shop_1.manifest"));
        oldManifest = ServedFile("/Android/1/shop_1.manifest");
        Release("2", "b");
        newHash = PackManifest::ReadHash(ServedFile("/Android/2/shop_2.manifest"));
        ASSERT_NE(oldHash, newHash);
    }
    // Answers the update question with `choice`, as a listener that puts it to the user would.
    void Answer(int choice) {
        system->InitErr(
            [choice](const std::string& text, IDownloadProgress* p) {
                if (text != kUpdate) return;
                p->OnInterupted();
                p->OnConfirmed(choice);
                p->OnContinueProgress();
            },
            nullptr);
    }
    std::string ShopTag() {
        auto t = system->ActiveStorage()->LoadBundleItemOf<Template>("shop", "NavigationGroup");
        return t ? t->root()->tag() : "";
    }
    Hash128 oldHash, newHash;
    std::string oldManifest;
};

TEST_F(PackUpdatesTest, TakingTheUpdateReplacesThePackAndDropsTheOldVersion) {
    MakeSystem();
    Answer(0);
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(std::count(events.begin(), events.end(), "warning " + kUpdate), 1);
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(ShopTag(), "b");
    EXPECT_EQ(system->IsLatestVersion("shop"), BundleStatus::Downloaded);
    EXPECT_TRUE(PackCache::Default().IsCached("shop", newHash));
    EXPECT_FALSE(PackCache::Default().IsCached("shop", oldHash));
    EXPECT_EQ(FileSystem::ReadAllText(data.File("manifest/shop.manifest")), ServedFile("/Android/2/shop_2.manifest"));
}

TEST_F(PackUpdatesTest, DecliningKeepsTheDevicesVersionAndMarksItDifferent) {
    ClearRequests();
    MakeSystem();
    Answer(1);
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(ShopTag(), "a");
    EXPECT_EQ(system->IsLatestVersion("shop"), BundleStatus::DifferentVersion);
    EXPECT_EQ(system->IsLatestVersion("beach"), BundleStatus::Downloaded);  // unchanged content
    EXPECT_TRUE(PackCache::Default().IsCached("shop", oldHash));
    EXPECT_FALSE(PackCache::Default().IsCached("shop", newHash));
    EXPECT_EQ(FileSystem::ReadAllText(data.File("manifest/shop.manifest")), oldManifest);
    // The old pack came from the cache by name and hash; only the new manifest was asked for.
    EXPECT_EQ(Requests("/Android/2/shop_2"), 1);
    EXPECT_EQ(Requests("/Android/1/"), 0);
}

TEST_F(PackUpdatesTest, ATakenUpdateWhosePackFailsKeepsTheOldVersionAndItsManifest) {
    SetFault("/Android/2/shop_2", Fault::WrongHash);
    MakeSystem();
    Answer(0);
    ASSERT_TRUE(DownloadAll());
    ASSERT_EQ(events.back().rfind("fail ", 0), 0u);
    EXPECT_TRUE(PackCache::Default().IsCached("shop", oldHash));
    EXPECT_EQ(FileSystem::ReadAllText(data.File("manifest/shop.manifest")), oldManifest);
    // The next run offers the update again, and takes it once the server is sound.
    SetFault("/Android/2/shop_2", Fault::None);
    MakeSystem();
    Answer(0);
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(std::count(events.begin(), events.end(), "warning " + kUpdate), 1);
    EXPECT_EQ(ShopTag(), "b");
    EXPECT_FALSE(PackCache::Default().IsCached("shop", oldHash));
}

TEST_F(PackUpdatesTest, AnUpdateOfTheSameContentNeverDeletesThePackInUse) {
    Release("1");  // the server is back on the device's content
    std::string older = oldManifest;
    older.replace(older.find("Builder:"), 8, "Builder: older");  // line 9 differs, the hash does not
    data.Write("manifest/shop.manifest", older);
    MakeSystem();
    Answer(0);
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(std::count(events.begin(), events.end(), "warning " + kUpdate), 1);
    EXPECT_EQ(events.back(), "complete");
    EXPECT_TRUE(PackCache::Default().IsCached("shop", oldHash));
    EXPECT_EQ(FileSystem::ReadAllText(data.File("manifest/shop.manifest")), oldManifest);
}

TEST_F(PackUpdatesTest, ChangesAfterTheNinthManifestLineAreNoUpdate) {
    // Only the asset list at the end differs: the same version as far as the device cares.
    std::string manifest = oldManifest + "- extra\n";
    data.Write("manifest/shop.manifest", manifest);
    SetFault("/Android/2/shop_2.manifest", Fault::NotFound);
    FileSystem::DeleteFile(data.File("version.json"));
    Release("1");  // back to the first release, whose manifest the device holds but for its tail
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(std::count(events.begin(), events.end(), "warning " + kUpdate), 0);
    EXPECT_EQ(events.back(), "complete");
}

TEST_F(PackUpdatesTest, AVersionFileWithoutThePlatformFetchesFromTheFolderWithTheSuffix) {
    // Only iOS is listed, so an Android device falls back to <sub folder>/<name><suffix>.
    FileSystem::DeleteDirectory(content.path());
    FileSystem::DeleteDirectory(data.File("cache"));
    FileSystem::DeleteDirectory(data.File("manifest"));
    Release("7", "a", "iOS");
    for (const char* name : {"shop", "beach"}) {
        const std::string from = content.File(std::string("iOS/7/") + name + "_7");
        const std::string to = content.File(std::string("Android/") + name + "_test1.0");
        ASSERT_TRUE(FileSystem::WriteAllBytes(to, *FileSystem::ReadAllBytes(from), true));
        ASSERT_TRUE(FileSystem::WriteAllText(to + ".manifest", *FileSystem::ReadAllText(from + ".manifest")));
    }
    ClearRequests();
    MakeSystem();
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(Requests("/Android/shop_test1.0"), 2);  // manifest and pack
    EXPECT_TRUE(system->HasBundle("beach"));
}

TEST_F(PackUpdatesTest, DirectFolderModeSkipsTheVersionFile) {
    FileSystem::DeleteDirectory(data.File("cache"));
    FileSystem::DeleteDirectory(data.File("manifest"));
    ClearRequests();
    MakeSystem();
    system->m_directBunldeVersion = true;
    system->m_bundleVersionJson = "2";
    system->m_bundleSuffix = "_2";
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(Requests("/version.json"), 0);
    EXPECT_EQ(Requests("/Android/2/shop_2"), 2);
    EXPECT_EQ(ShopTag(), "b");
}

}  // namespace

// What sits under the downloader: manifest comparison, the version file's answers, the
// pack store and the address rules.
#include <gtest/gtest.h>

#include "app/packs/asset_bundle_cache.h"
#include "app/packs/asset_bundle_manifest.h"
#include "app/packs/asset_bundle_storage.h"
#include "app/packs/asset_bundle_version.h"
#include "app/packs/manifest_data.h"
#include "app/packs/pack_paths.h"
#include "platform/core/file_system.h"
#include "platform/data/template.h"
#include "platform/device/device.h"
#include "platform/net/pack_cache.h"
#include "platform/packs/content_pack.h"
#include "platform/packs/pack_builder.h"
#include "platform/resources/pack_manifest.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

// Feeds hand-made packs and manifest text to the code that compares, names, stores and checks
// packs, with no content server involved. One helper builds an in-memory pack holding a single
// template, the other writes manifest text whose hash line and tail the caller picks. Several
// tests walk a table of cases and print the failing one. The storage and cache tests touch shared
// state, namely the static storage instance, the default pack cache and the device's network
// setting, and both run on the AppTest fixture.
std::shared_ptr<ContentPack> Pack(const std::string& name, const std::string& templateName) {
    const std::string json = R"({"name":")" + templateName + R"("})";
    auto bytes = PackBuilder::BuildArchive({{templateName + ".json", std::vector<uint8_t>(json.begin(), json.end())}});
    return ContentPack::FromBytes(*bytes, name);
}

std::string Manifest(const std::string& hashLine, const std::string& tail = "") {
    return "ManifestFileVersion: 1\nPack: shop\nSize: 1\nCRC: 2\nAssets: 1\n" + hashLine +
           "\nHashKind: sha256-128\nArchive: zip\nBuilder: b\nAssetNames:\n" + tail;
}

TEST(ManifestDataTest, TheFirstNineLinesDecideTheVersion) {
    const std::string base = Manifest("ContentHash: 0123456789abcdef0123456789abcdef", "- a\n");
    struct Case {
        // No value means that side has no manifest, which counts as different from a manifest on
        // the other side.
        std::optional<std::string> local, server;
        bool same;
    };
    // In the row with the carriage return, the first lines already differ by that one character.
    // The last row shows that texts shorter than nine lines can still match.
    const std::vector<Case> cases = {
        {base, base, true},
        {base, Manifest("ContentHash: 0123456789abcdef0123456789abcdef", "- b\n"), true},  // tail only
        {base, Manifest("ContentHash: ffffffffffffffffffffffffffffffff", "- a\n"), false},
        {base, std::nullopt, false},
        {std::nullopt, base, false},
        {base + "\r", base, true},  // line 10 onwards
        {"a\r\nb", "a\nb", false},  // "\r" stays part of its line
        {"short", "short", true},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ManifestData(cases[i].local, cases[i].server, 9).CompareManifest(), cases[i].same) << i;
}

TEST(AssetBundleVersionTest, VersionsAndNamesFromTheFile) {
    // The raw string needs its j delimiter because the JSON itself contains a bracket followed by
    // a quote, which would end a plain one early.
    auto model = AssetBundleVersion::Parse(
        R"j({"m_format":"($BUNDLE_NAME)-($VERSION)-($BUNDLE_NAME)","m_platformVersion":[{"m_targetPlatform":"Android","m_bundleDatas":[{"m_bundleName":"shop","m_version":"3"}]}]})j");
    ASSERT_TRUE(model);
    AssetBundleVersion v("https://x", "Android");
    v.VersionData = model->m_platformVersion[0].m_bundleDatas;
    v.m_format = model->m_format;
    EXPECT_EQ(v.GetVersion("shop"), "3");
    EXPECT_EQ(v.GetVersion("Shop"), "");  // exact names only
    EXPECT_EQ(v.RenameToFormat("shop", "3"), "shop-3-shop");
    EXPECT_EQ(v.RenameToFormat("lake", v.GetVersion("lake")), "lake--lake");
    // A pack missing from the file is fetched from the server root with an empty version.
    EXPECT_EQ(AssetBundleManifest::AddressOf("https://x/Android/", &v, "", "", "lake"), "https://x/Android/lake--lake");
    EXPECT_EQ(AssetBundleManifest::AddressOf("https://x/Android/", &v, "", "", "shop"),
              "https://x/Android/3/shop-3-shop");
    // Without a version object the address is plain joining: root, then v1/, then shop, then _t.
    // The folder argument brings its own slash.
    EXPECT_EQ(AssetBundleManifest::AddressOf("https://x/Android/", nullptr, "v1/", "_t", "shop"),
              "https://x/Android/v1/shop_t");
    EXPECT_EQ(BundleVersionData("shop", "3").GetFolder(), "3/");
    EXPECT_EQ(BundleVersionData("shop", "3").GetSuffix(), "_3");

    // Parsing demands an object with m_format as a string and m_platformVersion as an array; each
    // JSON object here breaks just one of these.
    for (const char* bad : {"", "<html>502</html>", "[]", R"({"m_format":"x"})", R"({"m_platformVersion":[]})",
                            R"({"m_format":1,"m_platformVersion":[]})", R"({"m_format":"x","m_platformVersion":{}})"})
        EXPECT_FALSE(AssetBundleVersion::Parse(bad)) << bad;
}

TEST(PackPathsTest, ServersAndDeviceFiles) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // A named host is accepted over https, while plain http is only for the loopback address. The
    // host has to match as a whole: one case merely starts with the loopback digits, and in the
    // case with an @ everything before that sign is user info, so the real host comes after it.
    for (const Case& c : {Case{"https://cdn.example.com/packs", true}, Case{"http://127.0.0.1:8765/", true},
                          Case{"http://127.0.0.1", true}, Case{"http://example.com/", false},
                          Case{"http://127.0.0.1.example.com/", false}, Case{"http://127.0.0.1:1@example.com/", false},
                          Case{"https://", false}, Case{"file:///etc/passwd", false}})
        EXPECT_EQ(PackPaths::IsAllowedServer(c.url), c.allowed) << c.url;

    TempDir dir;
    FileSystem::SetPersistentDataPath(dir.path());
    EXPECT_EQ(PackPaths::DataFile("bundle/version.json"), dir.path() + "/bundle/version.json");
    // A refused path gives no value at all. The path a/../../x goes down one folder and up two, so
    // it would end outside the data folder.
    for (const char* bad : {"", "../x", "a/../../x", "/etc/passwd", "a//b", "a\\..\\b"})
        EXPECT_FALSE(PackPaths::DataFile(bad)) << bad;
    EXPECT_EQ(PackPaths::JoinUrl("https://x", "v.json"), "https://x/v.json");
    EXPECT_EQ(PackPaths::JoinUrl("https://x/", "v.json"), "https://x/v.json");
    EXPECT_NE(PackPaths::RandomQuery(), PackPaths::RandomQuery());
}

class AssetBundleStorageTest : public AppTest {};

TEST_F(AssetBundleStorageTest, AddingPacks) {
    auto store = AssetBundleStorage::Make(true);
    EXPECT_EQ(AssetBundleStorage::Instance(), store);
    EXPECT_FALSE(store->LoadBundleItem<Template>("Door"));
    EXPECT_FALSE(store->LoadBundleItemOf<Template>("shop", std::vector<std::string>{"Door"}));
    auto shop = Pack("shop", "Door");
    auto newer = Pack("shop", "Window");
    EXPECT_TRUE(store->AddBundleData("shop", shop));
    // The store compares the pack object itself, so one pack cannot sit under two names, and the
    // refusal leaves no beach entry behind.
    EXPECT_FALSE(store->AddBundleData("beach", shop));  // that very pack, under another name
    EXPECT_FALSE(store->HasBundle("beach"));
    // Pack names match without regard to case, so this lands on the shop entry and the count stays
    // at 1.
    EXPECT_TRUE(store->AddBundleData("Shop", newer));  // a newer version replaces the old
    EXPECT_EQ(store->GetBundle("shop"), newer);
    EXPECT_EQ(store->Bundles->size(), 1u);
    EXPECT_TRUE(store->AddBundleData("beach", shop));  // no longer stored, so welcome
    EXPECT_FALSE(store->AddBundleData("lake", nullptr));

    EXPECT_NE(store->LoadBundleItemOf<Template>("SHOP", "window"), nullptr);
    EXPECT_EQ(store->LoadBundleItemOf<Template>("shop", "Door"), nullptr);
    EXPECT_EQ(store->LoadBundleItemOf<Template>("lake", "Door"), nullptr);
    EXPECT_NE(store->LoadBundleItem<Template>("Door"), nullptr);  // found in beach
    EXPECT_EQ(store->LoadBundleItem<Template>(""), nullptr);
    // The result keeps a slot for each requested name, in order: Door comes from beach, Window
    // from shop, and the two slots between them are null.
    auto listed = store->LoadBundleItem<Template>(std::vector<std::string>{"Door", "", "Nothing", "Window"});
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->size(), 4u);
    EXPECT_TRUE((*listed)[0] && !(*listed)[1] && !(*listed)[2] && (*listed)[3]);
    auto all = store->LoadAllBundleFromKey<Template>("beach");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 1u);
    EXPECT_FALSE(store->LoadAllBundleFromKey<Template>("lake"));

    // The first store stays the shared one unless a later one asks to replace it.
    auto second = AssetBundleStorage::Make(false);
    EXPECT_EQ(AssetBundleStorage::Instance(), store);
    auto third = AssetBundleStorage::Make(true);
    EXPECT_EQ(AssetBundleStorage::Instance(), third);
}

class AssetBundleCacheTest : public AppTest {
protected:
    AssetBundleCacheTest() {
        FileSystem::SetPersistentDataPath(dir.path());
        FileSystem::SetCachePath(dir.File("cache"));
    }
    // Reachability is global, so the value left by the last case is cleared for later tests.
    ~AssetBundleCacheTest() override { Device::Reset(); }
    TempDir dir;
};

TEST_F(AssetBundleCacheTest, InterruptionsAndHashes) {
    auto bytes = PackBuilder::BuildArchive({{"Door.json", {'{', '}'}}});
    const Hash128 cached = Hash128::Of(*bytes);
    ASSERT_TRUE(PackCache::Default().Store("shop", cached, *bytes));
    const std::string held = Manifest("ContentHash: " + cached.ToString());
    const std::string missing = Manifest("ContentHash: 0123456789abcdef0123456789abcdef");
    struct Case {
        const char* what;
        NetworkReachability net;
        std::vector<std::string> manifests;
        bool interrupted;
        InteruptedReason reason;
        size_t hashesRead;
    };
    const auto mobile = NetworkReachability::ReachableViaCarrierDataNetwork;
    const auto wifi = NetworkReachability::ReachableViaLocalAreaNetwork;
    // A bad manifest ends the reading: in the error page row the third manifest is good, yet only
    // the first hash is read. A pack missing from the cache interrupts only on mobile data.
    const std::vector<Case> cases = {
        {"all cached, mobile data", mobile, {held, held}, false, InteruptedReason::INVALID_HASH, 2},
        {"one missing, local network", wifi, {held, missing}, false, InteruptedReason::INVALID_HASH, 2},
        {"one missing, mobile data", mobile, {held, missing}, true, InteruptedReason::MOBILE_DATA_USED, 2},
        {"no network is no interruption here",
         NetworkReachability::NotReachable,
         {missing},
         false,
         InteruptedReason::INVALID_HASH,
         1},
        {"error page", wifi, {held, "<html>oops</html>", held}, true, InteruptedReason::INVALID_MANIFEST, 1},
        {"zero hash",
         wifi,
         {Manifest("ContentHash: 00000000000000000000000000000000"), held},
         true,
         InteruptedReason::INVALID_HASH,
         0},
        {"no colon",
         wifi,
         {Manifest("ContentHash 0123456789abcdef0123456789abcdef")},
         true,
         InteruptedReason::INVALID_HASH,
         0},
    };
    for (const Case& c : cases) {
        Device::SetReachability(c.net);
        AssetBundleCache check("https://x/Android/");
        // This is the name the pack was stored under above, since the cache is asked by name and
        // hash.
        std::vector<std::string> names(c.manifests.size(), "shop");
        check.CheckCache(c.manifests, names);
        EXPECT_EQ(check.Interupted, c.interrupted) << c.what;
        // Rows without an interruption carry a filler reason, so it is compared only when one
        // happened.
        if (c.interrupted) {
            EXPECT_EQ(check.Reason, c.reason) << c.what;
        }
        // There is a slot per manifest even when reading stopped early. The loop below indexes by
        // manifest, hence the fatal check.
        ASSERT_EQ(check.HashResult.size(), c.manifests.size()) << c.what;
        for (size_t i = 0; i < c.manifests.size(); ++i)
            EXPECT_EQ(check.HashResult[i].isValid(), i < c.hashesRead) << c.what << " " << i;
    }
}

}  // namespace

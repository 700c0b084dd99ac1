/*
 * Checks that a pack asked for by name and hash is verified, stored on disk and later served from
 * there, and that refused answers leave nothing behind. A fixture runs a local HTTP server whose
 * routes give good and bad answers, next to a cache over a temporary folder. Tests step the app
 * until a request is done, then check its result, the log, the disk and the hits on the shop
 * route. Two further tests run the content server: one loads builder output through the cache, the
 * other asks for paths that lead out of its folder.
 */
#include "platform/net/pack_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "platform/core/file_system.h"
#include "platform/data/template.h"
#include "platform/net/content_server.h"
#include "platform/net/web_request.h"
#include "platform/packs/content_pack.h"
#include "platform/packs/pack_builder.h"
#include "platform/resources/pack_manifest.h"
#include "tests/support/net_test.h"

using namespace platform;
using net_test::NetTest;
using testing_support::TempDir;
using Result = WebRequest::Result;

namespace {

// The name ends up in the archived JSON, so two names give different bytes and different hashes:
// ShopArchive() holds {"name":"Shop"}, and ShopArchive("Evil") is a valid pack of another version.
// The name goes in unescaped, so it must hold no quote or backslash.
std::vector<uint8_t> ShopArchive(const std::string& name = "Shop") {
    const std::string json = R"({"name":")" + name + R"("})";
    return *PackBuilder::BuildArchive({{"NavigationGroup.json", std::vector<uint8_t>(json.begin(), json.end())}});
}

class PackCacheTest : public NetTest {
protected:
    void SetUp() override {
        pack = ShopArchive();
        hash = Hash128::Of(pack);
        auto& s = http.server();
        s.Get("/shop", [this](const httplib::Request&, httplib::Response& res) {
            ++shopHits;
            res.set_content(std::string(pack.begin(), pack.end()), "application/octet-stream");
        });
        // Opens as a pack but hashes differently, so only the hash comparison can refuse it.
        s.Get("/tampered", [](const httplib::Request&, httplib::Response& res) {
            auto other = ShopArchive("Evil");
            res.set_content(std::string(other.begin(), other.end()), "application/octet-stream");
        });
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("not a zip", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/bomb", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(bomb.begin(), bomb.end()), "application/octet-stream");
        });
        // The target is this same server under another host name, so a redirect that was followed
        // would show up in shopHits.
        s.Get("/away", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://localhost:" + std::to_string(http.port()) + "/shop");
        });
        // The right pack, then bytes without end.
        s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            // The first call, at offset 0, sends exactly the pack, so the leading bytes match the
            // hash and only the excess is wrong. Later calls add 4096 bytes each until the server
            // is stopping, when done() lets the answer end.
            res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write(reinterpret_cast<const char*>(pack.data()), pack.size());
                } else {
                    std::string more(4096, 'x');
                    sink.write(more.data(), more.size());
                    http.Stall(1);
                }
                if (http.stopping()) sink.done();
                return true;
            });
        });
        http.Start();
    }
    // Steps the app until the request is done and hands it over for inspection. EXPECT is used
    // because ASSERT returns without a value, which a function with a result does not allow.
    std::unique_ptr<WebRequest> Fetch(const std::string& path, const std::string& name, const Hash128& h) {
        auto r = cache.Request(http.Url(path), name, h);
        EXPECT_TRUE(StepUntilDone(*r));
        return r;
    }
    // Looks for the shop folder as well as files, since an empty folder left by a failed store
    // would not appear in a list of files.
    bool NothingBelowRoot() const {
        return !FileSystem::DirectoryExists(root.File("shop")) && FileSystem::ListFiles(root.path()).empty();
    }

    // Declared before cache, whose initializer reads its path; members are built in this order and
    // destroyed in reverse.
    TempDir root;
    PackCache cache{root.path()};
    std::vector<uint8_t> pack;
    Hash128 hash;
    // A template member nested 100,000 deep then another key, deflated to well under a kilobyte.
    std::vector<uint8_t> bomb = [] {
        const std::string t = R"({"name":"B","m":)" + std::string(100'000, '[') + std::string(100'000, ']') + R"(,"k":1})";
        return *PackBuilder::BuildArchive({{"NavigationGroup.json", std::vector<uint8_t>(t.begin(), t.end())}});
    }();
    // Atomic because the server's handler threads count while the test thread reads.
    std::atomic<int> shopHits{0};
};

TEST_F(PackCacheTest, DownloadIsCheckedStoredAndThenServedFromTheCache) {
    EXPECT_TRUE(cache.ready());
    EXPECT_FALSE(cache.IsCached("shop", hash));

    auto first = Fetch("/shop", "shop", hash);
    ASSERT_EQ(first->result(), Result::Success) << first->error();
    ASSERT_NE(first->pack(), nullptr);
    EXPECT_FALSE(first->servedFromCache());
    EXPECT_EQ(first->downloadedBytes(), pack.size());
    EXPECT_EQ(first->GetResponseHeader("Content-Length"), std::to_string(pack.size()));
    // Assets are found without their extension and regardless of case: the archive holds
    // NavigationGroup.json.
    EXPECT_NE(first->pack()->LoadAsset<Template>("navigationgroup"), nullptr);
    EXPECT_TRUE(cache.IsCached("shop", hash));
    EXPECT_EQ(FileSystem::ReadAllBytes(root.File("shop/" + hash.ToString() + "/pack.zip")), pack);

    // Keyed by name and hash, not by address: another address for the same version is not fetched.
    auto second = cache.Request(http.Url("/elsewhere?r=0.5"), "shop", hash);
    EXPECT_FALSE(second->isDone());  // answered in the frame's poll, like any request
    Step();
    ASSERT_TRUE(second->isDone());
    // The server has no /elsewhere route, so this could not succeed if the address were fetched.
    EXPECT_EQ(second->result(), Result::Success);
    EXPECT_TRUE(second->servedFromCache());
    EXPECT_EQ(second->downloadedBytes(), 0u);
    EXPECT_EQ(second->downloadProgress(), 1.0f);
    ASSERT_NE(second->pack(), nullptr);
    EXPECT_EQ(second->pack()->GetAllAssetNames(), first->pack()->GetAllAssetNames());
    EXPECT_EQ(shopHits.load(), 1);
}

TEST_F(PackCacheTest, FailedDownloadsStoreNothing) {
    struct Case {
        const char* path;
        Result expected;
    };
    for (const Case& c : {Case{"/tampered", Result::DataProcessingError}, Case{"/text", Result::DataProcessingError},
                          Case{"/missing", Result::ProtocolError}}) {
        auto r = Fetch(c.path, "shop", hash);
        EXPECT_EQ(r->result(), c.expected) << c.path;
        EXPECT_EQ(r->pack(), nullptr) << c.path;
        EXPECT_FALSE(cache.IsCached("shop", hash)) << c.path;
        EXPECT_TRUE(NothingBelowRoot()) << c.path;
    }
    // A body that opens as a pack but is not the version asked for is refused too, whatever hash
    // it would have under its own name.
    auto text = Fetch("/text", "shop", Hash128::Of(std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}));
    // The hash asked for is that of these nine bytes, so the hash matches and the refusal comes
    // from the body not opening as a pack.
    EXPECT_EQ(text->result(), Result::DataProcessingError);
    EXPECT_TRUE(NothingBelowRoot());
}

// Hostile answers whose hash is right or that a redirect leads away: refused, and nothing is kept
// for a later visit to trip over.
TEST_F(PackCacheTest, NestBombsRedirectsAwayAndEndlessAnswersAreNeverCached) {
    // Taken from the bomb itself, so the hash check passes and the contents have to be the reason
    // for the refusal.
    const Hash128 bombHash = Hash128::Of(bomb);
    auto r = Fetch("/bomb", "shop", bombHash);
    EXPECT_EQ(r->result(), Result::DataProcessingError);
    EXPECT_FALSE(cache.IsCached("shop", bombHash));
    EXPECT_TRUE(log.Contains("the pack is refused"));

    auto away = Fetch("/away", "shop", hash);
    EXPECT_EQ(away->result(), Result::ConnectionError) << away->error();
    EXPECT_EQ(shopHits.load(), 0) << "the other host was never asked";

    // The last argument caps the body at the pack's own size: the first chunk fits exactly and the
    // next byte is too many.
    auto endless = cache.Request(http.Url("/endless"), "shop", hash, pack.size());
    ASSERT_TRUE(StepUntilDone(*endless));
    EXPECT_EQ(endless->result(), Result::ConnectionError);
    EXPECT_NE(endless->error().find("larger than the " + std::to_string(pack.size()) + " bytes"), std::string::npos)
        << endless->error();
    EXPECT_TRUE(NothingBelowRoot());

    // A nest bomb put into the cache by hand (or by an older build) is dropped when it is read.
    ASSERT_TRUE(cache.Store("shop", bombHash, bomb));
    // Store accepted the bomb because its bytes match its hash; Load opens the pack, finds it
    // unusable and removes the entry.
    EXPECT_EQ(cache.Load("shop", bombHash), nullptr);
    EXPECT_FALSE(cache.IsCached("shop", bombHash));
}

TEST_F(PackCacheTest, UnsafeNamesAndInvalidHashesNeverReachTheNetworkOrTheDisk) {
    // The hash is valid here, so the name alone causes the refusal. Used as a folder, these names
    // would be empty, climb, nest or name a drive.
    for (std::string name : {"", ".", "..", "../shop", "a/b", "a\\b", "C:"}) {
        auto r = Fetch("/shop", name, hash);
        EXPECT_EQ(r->result(), Result::DataProcessingError) << name;
        EXPECT_FALSE(cache.IsCached(name, hash)) << name;
    }
    auto zero = Fetch("/shop", "shop", Hash128());
    EXPECT_EQ(zero->result(), Result::DataProcessingError);
    EXPECT_EQ(shopHits.load(), 0);
    EXPECT_TRUE(NothingBelowRoot());
    EXPECT_FALSE(cache.Delete("..", hash));
}

TEST_F(PackCacheTest, PackThatCannotBeCachedIsStillDelivered) {
    // This switch is static and not tied to the fixture, so it is turned off again before the
    // first ASSERT, which could leave the test early.
    FileSystem::SetWriteFailureForTest(true);
    auto r = Fetch("/shop", "shop", hash);
    FileSystem::SetWriteFailureForTest(false);
    ASSERT_EQ(r->result(), Result::Success);
    ASSERT_NE(r->pack(), nullptr);
    EXPECT_NE(r->pack()->LoadAsset<Template>("navigationgroup"), nullptr);
    EXPECT_FALSE(cache.IsCached("shop", hash));
    EXPECT_TRUE(log.Contains("could not be cached"));
}

TEST_F(PackCacheTest, DeleteRemovesOneVersionOnly) {
    const auto other = ShopArchive("Older");
    const Hash128 otherHash = Hash128::Of(other);
    ASSERT_TRUE(cache.Store("shop", hash, pack));
    ASSERT_TRUE(cache.Store("shop", otherHash, other));
    // Refused without harm to the stored version, which the next Delete still finds.
    EXPECT_FALSE(cache.Store("shop", otherHash, pack));  // bytes of another version

    EXPECT_TRUE(cache.Delete("shop", otherHash));
    EXPECT_FALSE(cache.IsCached("shop", otherHash));
    EXPECT_TRUE(cache.IsCached("shop", hash));
    EXPECT_FALSE(cache.Delete("shop", otherHash));
    EXPECT_FALSE(FileSystem::DirectoryExists(root.File("shop/" + otherHash.ToString())));
}

TEST_F(PackCacheTest, CachedCopyThatNoLongerMatchesIsFetchedAgain) {
    ASSERT_TRUE(cache.Store("shop", hash, pack));
    auto damaged = pack;
    // Flipping one byte in the middle keeps the length, so only the contents can give the damage
    // away.
    damaged[damaged.size() / 2] ^= 0xff;
    ASSERT_TRUE(FileSystem::WriteAllBytes(root.File("shop/" + hash.ToString() + "/pack.zip"), damaged));

    auto r = Fetch("/shop", "shop", hash);
    ASSERT_EQ(r->result(), Result::Success);
    EXPECT_FALSE(r->servedFromCache());
    EXPECT_EQ(shopHits.load(), 1);
    EXPECT_EQ(FileSystem::ReadAllBytes(root.File("shop/" + hash.ToString() + "/pack.zip")), pack);
    EXPECT_TRUE(log.Contains("no longer matches"));
}

TEST_F(PackCacheTest, DefaultCacheLivesInThePersistentDataFolder) {
    // The folder is a process-wide setting; it is replaced before the default cache is asked for
    // anything and put back at the end.
    const std::string saved = FileSystem::PersistentDataPath();
    TempDir data;
    FileSystem::SetPersistentDataPath(data.path());
    auto r = PackCache::Default().Request(http.Url("/shop"), "shop", hash);
    ASSERT_TRUE(StepUntilDone(*r));
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_TRUE(FileSystem::Exists(FileSystem::CachePath() + "/shop/" + hash.ToString() + "/pack.zip"));
    EXPECT_TRUE(FileSystem::IsInside(data.path(), PackCache::Default().root() + "/x"));
    FileSystem::SetPersistentDataPath(saved);
}

// The published layout, end to end: builder output served by the content server, the manifest's
// hash naming the pack version the cache fetches.
TEST_F(PackCacheTest, BuilderOutputServedLocallyLoadsThroughTheCache) {
    TempDir src, site;
    src.Write("Shop/NavigationGroup.json", R"({"name":"NavigationGroup","children":[{"name":"Door"}]})");
    PackBuilder::Release release;
    release.outDir = site.path();
    release.version = "3";
    // The folder Shop is published under the lower-case name shop, with the version in the path:
    // Android/3/shop_3 and its .manifest beside it.
    release.packDirs = {src.File("Shop")};
    ASSERT_TRUE(PackBuilder::WriteRelease(release));

    ContentServer server(site.path());
    ASSERT_TRUE(server.Start());
    auto version = WebRequest::Get(server.baseUrl() + "/version.json");
    version->Send();
    ASSERT_TRUE(StepUntilDone(*version));
    ASSERT_EQ(version->result(), Result::Success);
    EXPECT_NE(version->text().find("\"m_bundleName\":\"shop\""), std::string::npos);

    const std::string packUrl = server.baseUrl() + "/Android/3/shop_3";
    auto manifest = WebRequest::Get(packUrl + ".manifest?r=1234.5");
    manifest->Send();
    ASSERT_TRUE(StepUntilDone(*manifest));
    // The hash comes from the published manifest and not from the bytes, so the request below
    // fails if builder and cache compute it differently.
    const Hash128 h = PackManifest::ReadHash(manifest->text());
    ASSERT_TRUE(h.isValid());

    auto r = cache.Request(packUrl + "?r=42", "shop", h);
    ASSERT_TRUE(StepUntilDone(*r));
    ASSERT_EQ(r->result(), Result::Success) << r->error();
    auto t = r->pack()->LoadAsset<Template>("NavigationGroup");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->root()->Find("Door"), nullptr);

    // The server stays inside its folder (raw paths: curl would fold the dots away).
    httplib::Client raw("127.0.0.1", server.port());
    // Both temporary folders are taken to share a parent, so these paths name a file that does
    // exist, once with plain dots and once percent-encoded.
    const std::string sibling = std::filesystem::path(src.path()).filename().string();
    for (std::string path : {"/../" + sibling + "/Shop/NavigationGroup.json", "/%2e%2e/" + sibling + "/Shop/NavigationGroup.json"}) {
        auto res = raw.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_NE(res->status, 200) << path;
    }
}

// Only files whose real path lies inside the root are served: no link out of it (however deep
// inside it sits), no NUL cutting a name short.
TEST_F(PackCacheTest, ContentServerServesOnlyRealFilesInsideItsRoot) {
    TempDir site, outside;
    site.Write("file.txt", "inside");
    site.Write("Android/3/shop_3.manifest", "ManifestFileVersion: 1");
    outside.Write("secret.txt", "secret");
    std::filesystem::create_directory_symlink("/", site.File("root"));
    std::filesystem::create_directory_symlink(outside.path(), site.File("Android/out"));
    std::filesystem::create_symlink(outside.File("secret.txt"), site.File("secret.txt"));
    std::filesystem::create_symlink(site.File("file.txt"), site.File("alias.txt"));  // stays inside

    ContentServer server(site.path());
    ASSERT_TRUE(server.Start());
    httplib::Client raw("127.0.0.1", server.port());
    // %00 decodes to a NUL: a C-style open of "/file.txt%00.png" would stop there and find
    // file.txt. The last two paths are folders, which must not answer 200 either.
    for (std::string path : {"/root/etc/passwd", "/Android/out/secret.txt", "/secret.txt", "/file.txt%00.png",
                             "/file.txt%00", "/Android/3/shop_3.manifest%00.png", "/Android", "/"}) {
        auto res = raw.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_NE(res->status, 200) << path;
        // Error bodies are searched as well; for /secret.txt this also means that the page may not
        // repeat the path.
        for (const char* leaked : {"root:", "secret", "inside", "ManifestFileVersion"})
            EXPECT_EQ(res->body.find(leaked), std::string::npos) << path << " gave " << leaked;
    }
    for (std::string path : {"/file.txt", "/alias.txt", "/Android/3/shop_3.manifest"}) {
        auto res = raw.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
    }
    EXPECT_EQ(raw.Get("/alias.txt")->body, "inside");
}

}  // namespace

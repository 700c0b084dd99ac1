/*
 * Runs PackBuilder against temporary folders and reads the results back from disk. A release turns
 * each source folder into a pack file with a manifest beside it under platform and version, and
 * records the versions in one version.json shared by the platforms. Tests reopen the written packs
 * with ContentPack, so the writing and reading sides are checked against each other. Others cover
 * repeated releases, refused names, and the images gathered from a resource folder because
 * templates name them.
 */
#include "platform/packs/pack_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/file_system.h"
#include "platform/data/fields.h"
#include "platform/data/template.h"
#include "platform/packs/content_pack.h"
#include "platform/resources/pack_manifest.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

// Sources and output live in separate temporary folders, so whatever appears in the output folder
// was written by a release.
class PackBuilderTest : public AppTest {
protected:
    PackBuilderTest() {
        src.Write("Shop/NavigationGroup.json", R"({"name":"NavigationGroup"})");
        src.Write("Shop/Sprites/sign.meta.json", R"({"pivot":[0,0]})");
        src.Write("Beach/Umbrella.json", R"({"name":"Umbrella"})");
    }
    // Gives a valid release that tests then alter one field at a time. "Beach/" ends in a slash on
    // purpose: the pack must still be called "beach" and not get an empty name.
    PackBuilder::Release Release(std::string version) {
        PackBuilder::Release r;
        r.outDir = out.path();
        r.platform = "Android";
        r.version = std::move(version);
        r.packDirs = {src.File("Shop"), src.File("Beach/")};
        return r;
    }
    TempDir src;
    TempDir out;
};

TEST_F(PackBuilderTest, ReleaseWritesPacksManifestsAndTheVersionFile) {
    ASSERT_TRUE(PackBuilder::WriteRelease(Release("2.0")));
    const std::string folder = out.File("Android/2.0/");
    auto shop = FileSystem::ReadAllBytes(folder + "shop_2.0");
    auto manifest = FileSystem::ReadAllText(folder + "shop_2.0.manifest");
    ASSERT_TRUE(shop && manifest);
    // The manifest's hash is compared with one computed from the pack file as it lies on disk, so
    // the two files must belong together.
    EXPECT_EQ(PackManifest::ReadHash(*manifest), Hash128::Of(*shop));
    // Assets are listed by their lower-cased key, the form in which ContentPack reports them.
    EXPECT_NE(manifest->find("- navigationgroup"), std::string::npos);
    EXPECT_TRUE(FileSystem::Exists(folder + "beach_2.0"));
    EXPECT_TRUE(FileSystem::Exists(folder + "beach_2.0.manifest"));

    auto pack = ContentPack::FromBytes(*shop, "shop");
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(pack->LoadAsset<Template>("navigationgroup"), nullptr);

    auto version = FileSystem::ReadAllText(out.File("version.json"));
    ASSERT_TRUE(version);
    // Comparing parsed JSON ignores spacing, but the order of array elements counts: shop precedes
    // beach as in packDirs. The raw string needs the delimiter j because the text itself contains
    // )" after VERSION, which would end a plain one.
    EXPECT_EQ(Json::parse(*version),
              Json::parse(R"j({"m_format":"($BUNDLE_NAME)_($VERSION)","m_platformVersion":[
                 {"m_targetPlatform":"Android","m_bundleDatas":[
                   {"m_bundleName":"shop","m_version":"2.0"},{"m_bundleName":"beach","m_version":"2.0"}]}]})j"));
}

TEST_F(PackBuilderTest, SameInputsGiveTheSameBytesAndOtherPlatformsStay) {
    ASSERT_TRUE(PackBuilder::WriteRelease(Release("1")));
    auto first = FileSystem::ReadAllBytes(out.File("Android/1/shop_1"));
    auto ios = Release("7");
    ios.platform = "iOS";
    // iOS gets a single pack, so its first bundle entry below is known to be beach at version 7.
    ios.packDirs = {src.File("Beach")};
    ASSERT_TRUE(PackBuilder::WriteRelease(ios));
    ASSERT_TRUE(PackBuilder::WriteRelease(Release("1")));  // Android again, replacing its entry
    // Equal bytes after a second run mean that nothing varying, such as the time of the build,
    // gets into the archive.
    EXPECT_EQ(FileSystem::ReadAllBytes(out.File("Android/1/shop_1")), first);

    auto version = Json::parse(*FileSystem::ReadAllText(out.File("version.json")));
    // Two entries after three releases: the second Android run replaced its entry rather than
    // adding another. The list goes from Android, to Android and iOS, to iOS and Android, because
    // the replaced entry moves to the end.
    ASSERT_EQ(version["m_platformVersion"].size(), 2u);
    EXPECT_EQ(version["m_platformVersion"][0]["m_targetPlatform"], "iOS");
    EXPECT_EQ(version["m_platformVersion"][0]["m_bundleDatas"][0]["m_version"], "7");
    EXPECT_EQ(version["m_platformVersion"][1]["m_targetPlatform"], "Android");
}

TEST_F(PackBuilderTest, UnsafeNamesAndMissingFoldersAreRefused) {
    struct Case {
        const char* what;
        PackBuilder::Release release;
    };
    std::vector<Case> cases;
    // Each case starts from the fixture's release and spoils one field, so the refusal can be
    // traced to it. The first three would put a path separator or a step up into an output name;
    // the last names a folder that does not exist.
    cases.push_back({"version", Release("../up")});
    cases.push_back({"platform", Release("1")});
    cases.back().release.platform = "a/b";
    cases.push_back({"format", Release("1")});
    cases.back().release.format = "../($BUNDLE_NAME)";
    cases.push_back({"folder", Release("1")});
    cases.back().release.packDirs = {src.File("Nowhere")};
    for (const auto& c : cases) {
        EXPECT_FALSE(PackBuilder::WriteRelease(c.release)) << c.what;
    }
    // Checked once after all the cases, so it shows that no refused release left a version file
    // behind.
    EXPECT_FALSE(FileSystem::Exists(out.File("version.json")));
    // Every occurrence of a placeholder is replaced, not just the first.
    EXPECT_EQ(PackBuilder::FileName("($BUNDLE_NAME)-($VERSION)-($BUNDLE_NAME)", "shop", "3"), "shop-3-shop");
}

// A pack made from a location's templates carries the images they name, from the resource
// folder, named as the templates name them; nothing outside that folder comes along.
TEST_F(PackBuilderTest, ImagesTheTemplatesNameComeFromTheImageRoot) {
    TempDir res;
    res.Write("Sprites/Demo/box.png", "box-bytes");
    res.Write("Sprites/Demo/box.meta.json", R"({"pivot":[0,0]})");
    res.Write("Sprites/Demo/disc.jpg", "disc-bytes");
    res.Write("Sprites/Demo/unused.png", "unused");
    // Lies outside the image root. Nodes D and E below point at it, one through a path that climbs
    // with ".." and one through an absolute path, and neither may bring it into the pack.
    src.Write("secret.png", "outside");
    // Box is named twice and must be gathered once, teapot does not exist, and disc is named in a
    // list rather than a single field.
    src.Write("Store/Group.json", R"({"name":"Group","children":[
        {"name":"A","components":[{"type":"SpriteRenderer","sprite":"Sprites/Demo/box"}]},
        {"name":"B","components":[{"type":"SpriteRenderer","sprite":"Sprites/Demo/box"},
                                  {"type":"SpriteListing","sprites":["Sprites/Demo/disc"]}]},
        {"name":"C","components":[{"type":"SpriteRenderer","sprite":"Sprites/Demo/teapot"}]},
        {"name":"D","components":[{"type":"SpriteRenderer","sprite":"../)" + src.path() + R"(/secret"}]},
        {"name":"E","components":[{"type":"SpriteRenderer","sprite":")" + src.File("secret") + R"("}]}]})");
    src.Write("Store/Sprites/Demo/disc.png", "own-disc");  // the pack's own copy wins

    auto entries = PackBuilder::ReadFolder(src.File("Store"));
    ASSERT_TRUE(entries);
    auto images = PackBuilder::NamedImages(*entries, res.path(), "store");
    ASSERT_TRUE(images);
    // The map makes the comparison independent of the order in which images are found.
    std::map<std::string, std::string> got;
    for (const auto& [name, bytes] : *images) got[name] = std::string(bytes.begin(), bytes.end());
    // Box brings its settings along. The root's disc.jpg stays out although its extension differs
    // from the pack's own disc.png, since both answer to the same name; unused.png stays out
    // because no template names it.
    EXPECT_EQ(got, (std::map<std::string, std::string>{{"Sprites/Demo/box.png", "box-bytes"},
                                                       {"Sprites/Demo/box.meta.json", R"({"pivot":[0,0]})"}}));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Sprites/Demo/teapot"), 1) << "named once, warned once";

    // The same folder again through the whole release path, where setting imageRoot is what adds
    // box to the two assets the folder already holds.
    auto r = Release("1");
    r.packDirs = {src.File("Store")};
    r.imageRoot = res.path();
    ASSERT_TRUE(PackBuilder::WriteRelease(r));
    auto pack = ContentPack::FromBytes(*FileSystem::ReadAllBytes(out.File("Android/1/store_1")), "store");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->GetAllAssetNames(), (std::vector<std::string>{"group", "sprites/demo/box", "sprites/demo/disc"}));
}

}  // namespace

/*
 * Tests how resource paths are checked, loaded, cached and listed against a small folder tree.
 * SetUp writes that tree and makes it the resource root, so paths in the tests are relative to it
 * and carry no extension. Errors are read from the fixture's log, which tells a refused path from
 * one that is merely missing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/template.h"
#include "platform/resources/resources.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

class ResourcesTest : public AppTest {
protected:
    void SetUp() override {
        dir.Write("Text/hello.txt", "hi");
        dir.Write("JSON/SceneData/kitchen.json", "{\"a\":1}");
        dir.Write("Things/b.json", "{}");
        dir.Write("Things/a.json", "{}");
        dir.Write("Things/c.txt", "c");
        // Sits one level deeper so that the listing test can show that subfolders are left out.
        dir.Write("Things/Sub/d.json", "{}");
        Resources::SetRoot(dir.path());
    }
    TempDir dir;
};

TEST_F(ResourcesTest, PathsThatCouldLeaveTheFolderAreRefused) {
    struct Case {
        const char* path;
        const char* clean;  // null: refused
    } cases[] = {
        {"JSON/SceneData/kitchen", "JSON/SceneData/kitchen"},
        {"JSON\\SceneData\\kitchen", "JSON/SceneData/kitchen"},
        {"../etc/passwd", nullptr},
        {"JSON/../../x", nullptr},
        {"/etc/passwd", nullptr},
        {"C:/Windows", nullptr},
        {"JSON//kitchen", nullptr},
        {"JSON/./kitchen", nullptr},
        {"", nullptr},
    };
    for (auto& c : cases) {
        // The result is the path with forward slashes, or empty when refused.
        auto got = Resources::CheckPath(c.path);
        if (c.clean) {
            ASSERT_TRUE(got) << c.path;
            EXPECT_EQ(*got, c.clean);
        } else {
            EXPECT_FALSE(got) << c.path;
        }
    }
    // Seven of the nine cases are refused, with one error each. This is counted before the
    // LoadText below, which is given a bad path too.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "refused"), 7);
    EXPECT_FALSE(Resources::LoadText("../" + std::string("outside")));
}

TEST_F(ResourcesTest, LoadsTextAndJsonByPathWithoutExtensionAndMissingIsSilent) {
    EXPECT_EQ(Resources::LoadText("Text/hello"), "hi");
    auto j = Resources::LoadJson("JSON/SceneData/kitchen");
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["a"], 1);
    // Drops what was logged so far, so the check below sees the missing loads alone.
    log.Clear();
    EXPECT_FALSE(Resources::LoadText("Text/missing"));
    EXPECT_FALSE(Resources::Load<TextAsset>("Text/missing"));
    EXPECT_FALSE(Resources::Load<Template>("Templates/missing"));
    EXPECT_TRUE(log.lines().empty()) << "a missing resource logs nothing";
    EXPECT_EQ(Resources::NameOf("JSON/SceneData/kitchen"), "kitchen");
}

TEST_F(ResourcesTest, CachedSharedAndReleasedWhenUnused) {
    auto a = Resources::Load<TextAsset>("Text/hello");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "hello");
    EXPECT_EQ(Resources::Load<TextAsset>("Text/hello"), a);
    // The result is dropped at once, yet the cache still counts it: an entry stays until
    // UnloadUnused finds no other holder.
    Resources::Load<TextAsset>("Things/c");
    EXPECT_EQ(Resources::CachedCount(), 2u);
    Resources::UnloadUnused();
    EXPECT_EQ(Resources::CachedCount(), 1u) << "the asset still held stays";
}

TEST_F(ResourcesTest, FolderListingIsSortedAndFlat) {
    // Written in the order b, a, c, so the sorted result cannot come from creation order.
    EXPECT_EQ(Resources::ListFolder("Things"), (std::vector<std::string>{"Things/a", "Things/b", "Things/c"}));
    auto all = Resources::LoadAll<TextAsset>("Things");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2]->text(), "c");
}

}  // namespace

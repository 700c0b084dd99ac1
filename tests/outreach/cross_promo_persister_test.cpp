// The saved and downloaded cross-promotion feeds of both features, and their icon cache names.
#include "outreach/cross_promo_persister.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/persistence/json_data_serializer.h"
#include "outreach/banner_cross_promo_persister.h"
#include "outreach/cross_promo_utils.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/device/clock.h"
#include "platform/render/texture.h"
#include "tests/support/test_app.h"

using platform::FileSystem;

namespace {

// Each test gets its own temporary data folder, a UTC clock pinned at second 1000 and two
// persisters that are created but not yet initialised. Init reads the saved feed or writes an
// empty one. After that a feed moves in steps: SetDownloadedData parses text into the downloaded
// copy, OnLoadSuccess makes it the stored copy and writes the file, and CleanDownloadedData
// empties only the downloaded copy. The tests of entry matching, cache names and icons use static
// functions and need no Init.
class CrossPromoPersisterTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        FileSystem::SetPersistentDataPath(data.path());
        platform::Clock::SetUtcOverride(1000.0);
        NewScene();
        promo = platform::Node::Create("CrossPromo")->AddComponent<CrossPromoPersister>();
        banner = platform::Node::Create("Banner")->AddComponent<BannerCrossPromoPersister>();
    }
    // The clock override and the data path are set through static calls and outlive the fixture,
    // so they are put back for the tests that follow.
    void TearDown() override {
        platform::Clock::ResetOverrides();
        FileSystem::SetPersistentDataPath("");
    }
    static std::string Saved(const std::string& path) { return FileSystem::ReadAllText(path).value_or("<none>"); }

    testing_support::TempDir data;
    JsonDataSerializer serializer;
    CrossPromoPersister* promo = nullptr;
    BannerCrossPromoPersister* banner = nullptr;
};

TEST_F(CrossPromoPersisterTest, AFirstStartWritesEmptyFeedsAndALaterStartReadsTheSavedOne) {
    promo->Init(&serializer);
    banner->Init(&serializer);
    EXPECT_EQ(Saved(CrossPromoPersister::GetPath()), R"({"banners":[],"popups":[]})");
    EXPECT_EQ(Saved(BannerCrossPromoPersister::GetPath()), R"({"banners":[]})");
    // One message comes from each persister, hence two.
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "cross promo : cross promo doesnt exist, create new"), 2);

    // The feed carries a "version" key and a line break. Neither reaches the saved text below,
    // which is written afresh from the parsed banners and popups.
    ASSERT_TRUE(promo->SetDownloadedData(R"({"banners":[{"img":"https://a/x.png","url":"https://s/x"}],
        "popups":[{"img":"https://a/p.png","url":"https://s/p"}],"version":7})"));
    EXPECT_EQ(promo->StoredData(), CrossPromoPersisterData{}) << "nothing saved before it is accepted";
    promo->OnLoadSuccess();
    EXPECT_EQ(
        Saved(CrossPromoPersister::GetPath()),
        R"({"banners":[{"img":"https://a/x.png","url":"https://s/x"}],"popups":[{"img":"https://a/p.png","url":"https://s/p"}]})");
    EXPECT_EQ(promo->StoredData().popups.size(), 1u);
    promo->CleanDownloadedData();
    EXPECT_EQ(promo->DownloadedData(), CrossPromoPersisterData{});

    // A second component plays the next start of the app: it shares nothing with the first but the
    // file. The log count staying at two shows that it found that file and created none.
    auto* again = platform::Node::Create("Again")->AddComponent<CrossPromoPersister>();
    again->Init(&serializer);
    EXPECT_EQ(again->StoredData(), promo->StoredData());
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "doesnt exist"), 2);
}

TEST_F(CrossPromoPersisterTest, EmptyMalformedAndNonObjectFeedsAreRefusedAndKeepTheLastDownload) {
    banner->Init(&serializer);
    ASSERT_TRUE(banner->SetDownloadedData(R"({"banners":[{"img":"i","url":"u"}]})"));
    struct Case {
        const char* text;
        int warnings;
    };
    // Empty text is refused silently, while the other three warn once each. The last two are valid
    // JSON, an array and a string, and are refused because the top level is not an object.
    const std::vector<Case> cases{{"", 0}, {"{\"banners\": [", 1}, {"[1, 2]", 1}, {"\"banners\"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log keeps growing over the cases, so each one is measured by the difference.
        const int before = log.Count(platform::LogLevel::Warning);
        EXPECT_FALSE(banner->SetDownloadedData(c.text));
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) - before, c.warnings);
        // The single banner is the one accepted before the loop; a refused text neither clears nor
        // replaces it.
        EXPECT_EQ(banner->DownloadedData().banners.size(), 1u);
    }
}

TEST_F(CrossPromoPersisterTest, TheIntervalCountsFromTheLastAcceptedRequestAndAFailureClearsIt) {
    promo->Init(&serializer);
    EXPECT_TRUE(promo->IsIntervalValid(60)) << "the first request of a run";
    // The call at 1000 was accepted and started the interval, so 59 seconds have passed here and
    // the request is refused. At 1060 exactly 60 have passed, which is enough.
    platform::Clock::SetUtcOverride(1059.0);
    EXPECT_FALSE(promo->IsIntervalValid(60));
    platform::Clock::SetUtcOverride(1060.0);
    EXPECT_TRUE(promo->IsIntervalValid(60));
    // The accepted call at 1060 restarted the interval, so one second later a request would be
    // refused if the failure had not cleared it. The request then let through records 1061 as its
    // own time.
    platform::Clock::SetUtcOverride(1061.0);
    promo->OnLoadFailed();
    EXPECT_TRUE(promo->IsIntervalValid(60)) << "a failure lets the next request through";
    EXPECT_EQ(promo->LastTimeLoad(), 1061);
}

TEST_F(CrossPromoPersisterTest, AnEntryMatchesTheStoredOneAtItsIndexOrAnyBeyondTheStoredList) {
    // Indexes 0 and 1 lie inside this list, where an entry must equal the one at its own index in
    // both image and link. Indexes 2 and 5 lie past its end, where a match with some stored entry
    // is enough.
    const std::vector<IconData> stored{{"a.png", "ua"}, {"b.png", "ub"}};
    EXPECT_TRUE(CrossPromoPersister::IsInStoredData(stored, {"b.png", "ub"}, 1));
    EXPECT_FALSE(CrossPromoPersister::IsInStoredData(stored, {"b.png", "ub"}, 0)) << "moved within the list";
    EXPECT_FALSE(CrossPromoPersister::IsInStoredData(stored, {"b.png", "other"}, 1)) << "a changed link";
    EXPECT_TRUE(CrossPromoPersister::IsInStoredData(stored, {"a.png", "ua"}, 5));
    EXPECT_FALSE(CrossPromoPersister::IsInStoredData(stored, {"c.png", "uc"}, 2));
    // Only the number of entries counts here: two unrelated entries are similar to the two stored
    // ones, and an empty list is not.
    EXPECT_TRUE(CrossPromoPersister::IsTotalDataSimilar(stored, {{"x", "y"}, {"z", "w"}}));
    EXPECT_FALSE(CrossPromoPersister::IsTotalDataSimilar(stored, {}));
}

TEST_F(CrossPromoPersisterTest, TheCacheNameIsTheLastSegmentWithoutRawAndNothingElseLeavesTheFolder) {
    struct Case {
        const char* img;
        const char* name;
        bool cached;
    };
    // The third case holds "?raw=1" twice, and both are removed: "icon?raw=1.png?raw=1" becomes
    // "icon.png". The last four still yield a name, but an empty name, a dot name or one with a
    // backslash gets no cache path.
    const std::vector<Case> cases{
        {"https://h/apps/icon.png", "icon.png", true},
        {"https://h/apps/icon.png?raw=1", "icon.png", true},
        {"https://h/a/icon?raw=1.png?raw=1", "icon.png", true},
        {"icon.jpg", "icon.jpg", true},
        {"https://h/apps/", "", false},
        {"https://h/apps/..", "..", false},
        {"https://h/apps/.", ".", false},
        {"https://h/apps/a\\b.png", "a\\b.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.img);
        EXPECT_EQ(CrossPromoUtils::GetFileName(c.img), c.name);
        const auto path = CrossPromoUtils::GetCachePath(CrossPromoUtils::kCrossPromoFolder, c.img);
        EXPECT_EQ(path.has_value(), c.cached);
        if (path) {
            EXPECT_EQ(*path, data.File(std::string("crosspromo/") + c.name));
        }
    }
}

TEST_F(CrossPromoPersisterTest, ACachedIconLoadsAndAMissingOrBrokenOneGivesNone) {
    const std::string folder = data.File("bannercrosspromo");
    ASSERT_TRUE(FileSystem::CreateDirectory(folder));
    // Unequal sides make a swap of width and height show up in the checks below.
    platform::Texture icon(3, 2);
    icon.SetPixel(1, 1, platform::Color(1, 0, 0, 1));
    ASSERT_TRUE(icon.SavePNG(folder + "/app.png"));
    // This file exists but cannot be decoded, while none.png below is not there at all; both must
    // give no texture.
    ASSERT_TRUE(FileSystem::WriteAllText(folder + "/broken.png", "not an image"));
    // The query is dropped before the lookup, so this address finds the app.png saved above.
    const auto loaded =
        CrossPromoUtils::LoadTexture(CrossPromoUtils::kBannerCrossPromoFolder, "https://h/app.png?raw=1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_FALSE(CrossPromoUtils::LoadTexture(CrossPromoUtils::kBannerCrossPromoFolder, "https://h/none.png"));
    EXPECT_FALSE(CrossPromoUtils::LoadTexture(CrossPromoUtils::kBannerCrossPromoFolder, "https://h/broken.png"));
    EXPECT_EQ(CrossPromoUtils::GetCurrentSecond(), 1000);
}

}  // namespace

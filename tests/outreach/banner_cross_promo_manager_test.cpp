// The promotion strip against a feed server on 127.0.0.1: what is fetched, saved and shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outreach/banner_cross_promo_icon.h"
#include "outreach/banner_cross_promo_view.h"
#include "platform/core/node.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/outreach/cross_promo_rig.h"

namespace {

using platform::LogLevel;

// Runs the promotion strip in a menu scene while a local server supplies the feed and its icons. A
// test serves or withholds files, Start builds the systems and finds the manager, its persister
// and its view, and Settle runs until the download cycle ends. Results are then read from the
// saved feed, the icon folder, the server's request counts, the log and the strip. Scene changes
// trigger further feed requests, so NextVisit moves the clock past the request interval before it
// changes scene.
class BannerCrossPromoTest : public cross_promo_rig::CrossPromoRig {
protected:
    static constexpr const char* kFeed = "/crosspromo/bannercrosspromo.json";

    // A feed of the given icon paths on this server, each linking to https://store.example/<n>.
    std::string Feed(const std::vector<std::string>& imgs, const std::string& linkTag = "") const {
        std::string out = R"({"banners": [)";
        for (size_t i = 0; i < imgs.size(); ++i)
            out += std::string(i ? "," : "") + R"({"img": ")" +
                   (imgs[i].rfind("/", 0) == 0 ? Url(imgs[i]) : imgs[i]) + R"(", "url": "https://store.example/)" +
                   std::to_string(i) + linkTag + R"("})";
        return out + "]}";
    }
    // A second call in a test stands for a later run, so all three pointers are looked up again.
    // The asserts leave just this helper when they fail, not the test that called it.
    void Start() {
        StartMenu({"BannerCrossPromoManager"});
        manager = System<BannerCrossPromoManager>();
        GamePersisters* persisters = System<GamePersisters>();
        ASSERT_TRUE(manager && persisters);
        persister = persisters->GetPersister<BannerCrossPromoPersister>();
        view = manager->m_bannerView.Get();
        ASSERT_TRUE(persister && view);
    }
    // Gives false if the download has not ended when RunUntil gives up, which is why callers
    // assert it.
    bool Settle() {
        return RunUntil([this] { return !manager->IsDownloading(); });
    }
    // The strip's shown entry: its link, or "" when it has none yet.
    std::string ShownLink() const { return view->m_icon->Url(); }
    // Time passes past the feed interval and the child moves on to `scene`.
    void NextVisit(const std::string& scene) {
        // The clock must move first: the scene change makes the request, and one inside the
        // interval would be refused.
        Later(manager->m_loadJsonInterval);
        ToScene(scene);
        ASSERT_TRUE(Settle());
    }

    BannerCrossPromoManager* manager = nullptr;
    BannerCrossPromoPersister* persister = nullptr;
    BannerCrossPromoView* view = nullptr;
};

TEST_F(BannerCrossPromoTest, AFirstStartOfflineSavesAnEmptyFeedAndShowsNothing) {
    Shipped("BannerCrossPromoManager", {{std::to_string(http.port()), "9"}});  // nothing listens there
    Start();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Saved("bannercrosspromo.txt"), R"({"banners":[]})");
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "<color=blue>banner cross promo : Load Failed"), 1);
    // Long enough for a delayed show to have happened; a saved feed with entries is on screen by
    // 2.1 seconds in the later-run check below.
    Seconds(3);
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BannerCrossPromoTest, ANewFeedIsCachedAsPngSavedAndShownThenTheSameFeedFetchesNothing) {
    ServePng("/icons/a.png", 8, 4);
    ServePng("/icons/b.png?raw=1", 6, 6);  // the server sees the path only
    ServePng("/icons/b.png", 6, 6);
    Serve(kFeed, Feed({"/icons/a.png", "/icons/b.png?raw=1"}));
    Start();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Cached("bannercrosspromo", "a.png"));
    EXPECT_TRUE(Cached("bannercrosspromo", "b.png")) << "cached without ?raw=1";
    EXPECT_EQ(persister->StoredData().banners.size(), 2u);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "<color=blue>banner cross promo : refresh stored json</color>"), 1);
    EXPECT_TRUE(view->IsShowing()) << "a new feed shows at once";
    EXPECT_EQ(ShownLink(), "https://store.example/0");
    ASSERT_TRUE(view->m_icon->m_image->sprite());
    // Width 8 belongs to a.png, as b.png is 6 wide, so the picture on screen is the one that goes
    // with the first link.
    EXPECT_EQ(view->m_icon->m_image->sprite()->texture()->width(), 8);
    const auto saved = Saved("bannercrosspromo.txt");

    // Counted after the first cycle, so the difference shows what the second visit costs: one feed
    // request and no icon requests.
    const int before = AllRequests();
    NextVisit("Map");
    EXPECT_EQ(AllRequests(), before + 1) << "only the feed: every icon is cached";
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "<color=blue>banner cross promo : same version</color>"), 1);
    EXPECT_EQ(Saved("bannercrosspromo.txt"), saved);

    // A later run offline still shows the last feed.
    Drop(kFeed);
    // The new run has just the saved feed and the cached icons to work from, since the feed
    // address no longer answers.
    Start();
    ASSERT_TRUE(Settle());
    Seconds(2.1f);
    EXPECT_TRUE(view->IsShowing());
    EXPECT_EQ(ShownLink(), "https://store.example/0");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BannerCrossPromoTest, AChangedLinkSavesTheFeedWithoutFetchingItsIcon) {
    for (const char* p : {"/i/1.png", "/i/2.png", "/i/3.png"}) ServePng(p);
    Serve(kFeed, Feed({"/i/1.png", "/i/2.png", "/i/3.png"}));
    Start();
    ASSERT_TRUE(Settle());
    // The icon paths are the same and just the links differ, so the feed counts as new while each
    // icon is found in the cache.
    Serve(kFeed, Feed({"/i/1.png", "/i/2.png", "/i/3.png"}, "-new"));
    NextVisit("Map");
    // The single request dates from the first cycle.
    EXPECT_EQ(Requests("/i/3.png"), 1);
    EXPECT_EQ(persister->StoredData().banners[2].url, "https://store.example/2-new");
    EXPECT_NE(Saved("bannercrosspromo.txt").find("2-new"), std::string::npos);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "refresh stored json"), 2);
}

// Follows the feed request count. The first request fails and leaves the load time at 0, so the
// scene change to Map asks again at once, making 2. That one succeeds and starts the interval, so
// Room is refused and the count stays at 2. Once the interval has passed, Map makes it 3.
TEST_F(BannerCrossPromoTest, RequestsWithinTheIntervalAreRefusedButAFailureLetsTheNextOneThrough) {
    Start();  // the feed is missing: a protocol error
    ASSERT_TRUE(Settle());
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "banner cross promo : Load Failed"), 1);
    EXPECT_EQ(persister->LastTimeLoad(), 0);
    ServePng("/i/1.png");
    Serve(kFeed, Feed({"/i/1.png"}));
    ToScene("Map");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(persister->StoredData().banners.size(), 1u) << "retried at once after the failure";
    ToScene("Room");
    EXPECT_EQ(log.CountContaining(LogLevel::Info,
                                  "<color=blue>banner cross promo : try to load json, but interval too short</color>"),
              1);
    EXPECT_EQ(Requests(kFeed), 2);
    Later(manager->m_loadJsonInterval);
    ToScene("Map");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Requests(kFeed), 3);
}

TEST_F(BannerCrossPromoTest, AnIconFailureEndsTheCycleAndSavesNothing) {
    ServePng("/i/1.png");
    ServePng("/i/3.png");
    // Icon 2 is named in the feed but never served. Icons are fetched in feed order, so 1 is
    // written, 2 fails and 3 is not asked for.
    Serve(kFeed, Feed({"/i/1.png", "/i/2.png", "/i/3.png"}));
    Start();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Cached("bannercrosspromo", "1.png")) << "icons written stay";
    EXPECT_EQ(Requests("/i/3.png"), 0) << "the rest of the feed is not fetched";
    // The stored feed must not name icons that were never fetched, so it stays as it was before
    // the cycle, here empty.
    EXPECT_EQ(Saved("bannercrosspromo.txt"), R"({"banners":[]})");
    EXPECT_TRUE(manager->IsImagesDownloadFailed());
    // A load time of 0 leaves the next scene change free to try again without waiting for the
    // interval.
    EXPECT_EQ(persister->LastTimeLoad(), 0);
    // The space before "banner" matters: the message for a failed feed has none, so this text
    // matches a failure in the icon stage alone.
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "<color=blue> banner cross promo : Load Failed"), 1);
}

TEST_F(BannerCrossPromoTest, HostileNamesAddressesAndBodiesCountAsFailedIcons) {
    const std::string local = "http://127.0.0.1:" + std::to_string(http.port());
    // Both bodies are sent with an image type, so the type the server declares must not be enough
    // to accept an icon.
    Serve("/i/text.png", "not an image at all", "image/png");
    Serve("/i/huge.png", std::string(64, '\x89'), "image/png");
    struct Case {
        std::string img;
        std::string why;
    } cases[] = {
        {local + "/i/", "an empty name"},
        {local + "/i/..", "a parent name"},
        {local + "/i/.", "a dot name"},
        {local + "/i/a\\b.png", "a separator"},
        {"http://example.org/i/a.png", "plain http elsewhere"},
        {"ftp://127.0.0.1/a.png", "another scheme"},
        {local + "/i/text.png", "a text body"},
        {local + "/i/huge.png", "a broken body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        log.Clear();
        // The feed is written out here instead of through Feed, so that each address reaches the
        // parser just as the table gives it.
        Serve(kFeed, R"({"banners": [{"img": ")" + c.img + R"(", "url": "https://store.example/x"}]})");
        Start();
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(manager->IsImagesDownloadFailed());
        EXPECT_EQ(log.CountContaining(LogLevel::Info, "<color=blue> banner cross promo : Load Failed"), 1);
        EXPECT_EQ(Saved("bannercrosspromo.txt"), R"({"banners":[]})");
        // The icon folder must be empty after each row, so a refused name or body leaves no file
        // behind, not even a partial one.
        EXPECT_EQ(platform::FileSystem::ListFiles(platform::FileSystem::Join(data.path(), "bannercrosspromo")).size(),
                  0u);
        // A bad feed entry is an expected condition: it is reported at Info level and never as an
        // error.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// Here the address and the image are both good and the write alone fails. The cycle must end as it
// does for a failed download, with the stored feed left empty.
TEST_F(BannerCrossPromoTest, AFailedIconWriteCountsAsAFailedIcon) {
    ServePng("/i/1.png");
    Serve(kFeed, Feed({"/i/1.png"}));
    StartMenu({});  // the folder is made on start; a file in its place makes every write fail
    platform::FileSystem::WriteAllText(platform::FileSystem::Join(data.path(), "bannercrosspromo"), "x");
    Start();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(manager->IsImagesDownloadFailed());
    EXPECT_EQ(Saved("bannercrosspromo.txt"), R"({"banners":[]})");
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "icon not written"), 1);
}

TEST_F(BannerCrossPromoTest, TheStripHidesInListedScenesAndStepsToTheNextAppOnAnInterval) {
    for (const char* p : {"/i/1.png", "/i/2.png", "/i/3.png"}) ServePng(p);
    Serve(kFeed, Feed({"/i/1.png", "/i/2.png", "/i/3.png"}));
    Start();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ShownLink(), "https://store.example/0");
    // With three entries, one interval moves from 0 to 1, and two more go through 2 and back to 0.
    Seconds(static_cast<float>(manager->m_bannerChangeInterval));
    EXPECT_EQ(ShownLink(), "https://store.example/1");
    Seconds(static_cast<float>(manager->m_bannerChangeInterval) * 2);
    EXPECT_EQ(ShownLink(), "https://store.example/0") << "back to the first after the last";
    ToScene("Gameplay");  // listed as hidden
    EXPECT_FALSE(view->IsShowing());
    // Leaving the hidden scene brings the strip back with no new feed and no wait.
    ToScene("Map");
    EXPECT_TRUE(view->IsShowing());

    // A press opens the shown app's link; one the feed may not lead to opens nothing.
    view->m_icon->node()->GetComponent<platform::Button>()->Press();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], ShownLink());
    // A plain http link is put on the icon by hand, so the refusal is tested at the press itself
    // and not where the feed is read.
    view->m_icon->SetSpriteAndUrl(nullptr, "http://example.org/app");
    view->m_icon->OnPress();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(BannerCrossPromoTest, WithoutTheTimerEachSceneChangeShowsTheNextApp) {
    // The shipped template has the timer on; this turns it off, leaving scene changes as what
    // moves the strip.
    Shipped("BannerCrossPromoManager", {{R"("m_changeBannerBasedOnInterval": true)", R"("m_changeBannerBasedOnInterval": false)"}});
    for (const char* p : {"/i/1.png", "/i/2.png"}) ServePng(p);
    Serve(kFeed, Feed({"/i/1.png", "/i/2.png"}));
    Start();
    ASSERT_TRUE(Settle());
    std::vector<std::string> shown;  // the menu's own load was the first change, ending the start
    for (const char* scene : {"Map", "Room", "Map"}) {
        ToScene(scene);
        shown.push_back(ShownLink());
    }
    // Map shows entry 0, Room entry 1, and the second Map wraps to 0, because the feed has two
    // entries.
    EXPECT_EQ(shown, (std::vector<std::string>{"https://store.example/0", "https://store.example/1",
                                               "https://store.example/0"}));
}

TEST_F(BannerCrossPromoTest, AnEmptyAddressLeavesTheStripHiddenForTheWholeRun) {
    Shipped("BannerCrossPromoManager",
            {{"\"m_jsonUrlAndroid\": \"http://127.0.0.1:" + std::to_string(http.port()) +
                  "/crosspromo/bannercrosspromo.json\"",
              "\"m_jsonUrlAndroid\": \"\""}});
    ServePng("/i/1.png");
    // The feed is served all the same, so a request count of 0 shows that the manager never asked,
    // not that an answer was missing.
    Serve(kFeed, Feed({"/i/1.png"}));
    Start();
    EXPECT_FALSE(manager->IsActive());
    Seconds(3);
    ToScene("Map");
    ToScene("Room");
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(AllRequests(), 0);
}

}  // namespace

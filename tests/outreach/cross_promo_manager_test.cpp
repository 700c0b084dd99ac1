// The promotion bar and popup against a feed server on 127.0.0.1: what is fetched, saved and shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outreach/banner_icon.h"
#include "outreach/cross_promo_banner.h"
#include "outreach/cross_promo_manager.h"
#include "outreach/cross_promo_popup.h"
#include "outreach/popup_icon.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "tests/outreach/cross_promo_rig.h"

namespace {

using platform::LogLevel;

// Runs the promotion bar and popup, which share one feed and one manager, against a local server.
// A test writes the feed and its icons with Feed, and Start builds the menu with the manager,
// picks up the bar and popup, and waits for the download cycle to end. The App template holds the
// ads and store switches, so Ads must be called before Start to count. Later feeds are fetched by
// moving the clock past the load interval and then changing scene.
class CrossPromoManagerTest : public cross_promo_rig::CrossPromoRig {
protected:
    static constexpr const char* kFeed = "/crosspromo/crosspromo.json";

    void SetUp() override {
        CrossPromoRig::SetUp();
        // The base SetUp comes first, since it prepares what these template writes go into. Ads on
        // and the ordinary store are the starting point; a test can write other values before
        // Start.
        Shipped("CrossPromoManager");
        Ads(true, false);
    }
    void Ads(bool on, bool amazon) {
        res.Write("Templates/Systems/App.json",
                  std::string(R"({"name": "App", "components": [{"type": "QllbyZovSystem", "m_adsOn": )") +
                      (on ? "true" : "false") + R"(, "IsAmazon": )" + (amazon ? "true" : "false") + "}]}");
    }
    // Builds n entries numbered from 0: List("b", 2) names b0.png and b1.png, with links ending in
    // b0 and b1. An empty link gives every entry an empty url. PORT is a placeholder because a
    // static function has no access to the server; Feed fills it in.
    static std::string List(const std::string& tag, int n, const std::string& link = "https://store.example/") {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += std::string(i ? "," : "") + R"({"img": "http://127.0.0.1:PORT/i/)" + tag + std::to_string(i) +
                   R"(.png", "url": ")" + (link.empty() ? "" : link + tag + std::to_string(i)) + R"("})";
        return "[" + out + "]";
    }
    // A feed of `banners` and `popups` entries, serving every icon it names.
    void Feed(int banners, int popups, const std::string& link = "https://store.example/") {
        for (int i = 0; i < banners; ++i) ServePng("/i/b" + std::to_string(i) + ".png", 84, 84);
        for (int i = 0; i < popups; ++i) ServePng("/i/p" + std::to_string(i) + ".png", 40, 30);
        std::string text = R"({"banners": )" + List("b", banners, link) + R"(, "popups": )" + List("p", popups, link) + "}";
        // Each round replaces the first PORT left. The digits put in its place cannot form the
        // word again, so the loop ends.
        for (size_t at = text.find("PORT"); at != std::string::npos; at = text.find("PORT"))
            text.replace(at, 4, std::to_string(http.port()));
        Serve(kFeed, text);
    }
    void Start() {
        StartMenu({"CrossPromoManager"});
        manager = System<CrossPromoManager>();
        ASSERT_TRUE(manager);
        bar = manager->m_banner.Get();
        popup = manager->m_popup.Get();
        ASSERT_TRUE(bar && popup);
        ASSERT_TRUE(RunUntil([this] { return !manager->IsDownloading(); }));
    }
    // Looks at each slot's own active flag and not at its parents, so the layout can still be read
    // while the bar is hidden in another scene.
    std::vector<BannerIcon*> ShownSlots() const {
        std::vector<BannerIcon*> out;
        for (const auto& slot : bar->m_icons)
            if (slot->node()->activeSelf()) out.push_back(slot.Get());
        return out;
    }

    CrossPromoManager* manager = nullptr;
    CrossPromoBanner* bar = nullptr;
    CrossPromoPopup* popup = nullptr;
};

TEST_F(CrossPromoManagerTest, AFirstStartOfflineSavesAnEmptyFeedAndShowsNeitherBarNorPopup) {
    Start();  // the server has no feed
    EXPECT_EQ(Saved("crosspromo.txt"), R"({"banners":[],"popups":[]})");
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "cross promo : Json Load Failed"), 1);
    // Waits past the delays after which the bar or popup could appear, so a late show would be
    // caught.
    Seconds(3);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CrossPromoManagerTest, FiveBannersFillFourSlotsAndTwoSpreadEvenlyThenThePopupFadesIn) {
    // Five banners meet four slots, so b4 gets no place and the last slot holds b3.
    Feed(5, 2);
    Start();
    EXPECT_TRUE(bar->IsVisible()) << "a new feed shows the bar at once";
    auto slots = ShownSlots();
    ASSERT_EQ(slots.size(), 4u);
    const float length = bar->GetWidth(), s = slots[0]->GetScaledWidth();
    // Equal gaps lie between the slots and at both ends, so four slots have five gaps. With a
    // length of 500 and slots 80 wide the gap is 36, and the centres are at -174, -58, 58 and 174.
    const float gap = (length - 4 * s) / 5;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(slots[k]->GetX(), -length / 2 + gap + s / 2 + k * (s + gap), 0.01f) << k;
    EXPECT_NEAR(slots[0]->GetY(), -50 + s / 2 + bar->m_offset, 0.01f) << "a bottom bar";
    EXPECT_EQ(slots[3]->Url(), "https://store.example/b3");
    Seconds(2.1f);
    EXPECT_FALSE(popup->IsVisible()) << "the popup waits for a return to the menu";
    // The popup is tied to coming back to the menu, so the test has to leave it first.
    ToScene("Map");
    ToScene("Menu");
    Seconds(2.1f);
    EXPECT_TRUE(popup->IsVisible());
    // IsVisible already holds when the fade begins; the extra time lets the alpha reach 1.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(popup->node()->GetComponent<platform::CanvasGroup>()->alpha(), 1);

    Drop(kFeed);
    Feed(2, 2);
    Later(manager->m_loadJsonInterval);
    ToScene("Map");
    ASSERT_TRUE(RunUntil([this] { return !manager->IsDownloading(); }));
    slots = ShownSlots();
    ASSERT_EQ(slots.size(), 2u);
    // Two slots leave three gaps. With the same sample sizes the gap is about 113.3 and the
    // centres are at about -96.7 and 96.7, mirrored around the middle.
    const float gap2 = (length - 2 * s) / 3;
    EXPECT_NEAR(slots[0]->GetX(), -length / 2 + gap2 + s / 2, 0.01f);
    EXPECT_NEAR(slots[1]->GetX(), length / 2 - gap2 - s / 2, 0.01f);
    EXPECT_FALSE(bar->IsVisible()) << "the map is not a scene of the bar";
    EXPECT_TRUE(popup->IsVisible()) << "a popup showing stays";
}

TEST_F(CrossPromoManagerTest, ClosingStepsThePopupOnAndAShorterFeedStartsItAgain) {
    Feed(1, 5);
    Start();
    // Each close moves on by one, even with no popup on screen, so four closes go from 0 to 4, the
    // last of five.
    for (int i = 0; i < 4; ++i) popup->OnClose();
    EXPECT_EQ(popup->Index(), 4);
    EXPECT_EQ(popup->m_icon->Url(), "https://store.example/p4");
    Drop(kFeed);
    Feed(1, 2);
    Later(manager->m_loadJsonInterval);
    ToScene("Map");
    ASSERT_TRUE(RunUntil([this] { return !manager->IsDownloading(); }));
    // Index 4 has no entry in a feed of two, so the new feed puts the popup back at 0.
    EXPECT_EQ(popup->Index(), 0);
    EXPECT_EQ(popup->m_icon->Url(), "https://store.example/p0");
}

TEST_F(CrossPromoManagerTest, PressesOpenOnlyHttpsLinksAndThePopupClosesEitherWay) {
    Feed(1, 3);
    Start();
    manager->ShowPopup(0, true);
    ASSERT_TRUE(popup->IsVisible());
    popup->m_icon->node()->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/p0"}));
    EXPECT_FALSE(popup->IsVisible());
    // Closing after a press steps the index just as the close button does.
    EXPECT_EQ(popup->Index(), 1);
    // A missing link and a plain http one must open nothing, yet the popup still closes, so a bad
    // feed entry cannot leave it stuck on screen.
    for (const std::string link : {"", "http://example.org/app"}) {
        popup->m_icon->SetSpriteAndUrl(nullptr, link);
        manager->ShowPopup(0, true);
        popup->m_icon->OnPress();
        EXPECT_EQ(opened.size(), 1u) << link;
        EXPECT_FALSE(popup->IsVisible()) << link;
    }
    bar->m_icons[0]->node()->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(opened.back(), "https://store.example/b0");
}

TEST_F(CrossPromoManagerTest, ADelayedShowIsNotRestartedAndThePopupNeedsAdsAndItsScene) {
    Feed(1, 1);
    Start();
    // The new feed has already shown the bar, so it is hidden before the delay is measured.
    bar->Hide();
    bar->Show(2);
    Seconds(1.5f);
    // The first call is due at 2 seconds and the check comes at 2.1. Had this second call
    // restarted the delay, the bar would be due at 3.5 and still hidden.
    bar->Show(2);
    Seconds(0.6f);
    EXPECT_TRUE(bar->IsVisible()) << "the first delay ran on";
    popup->Hide();
    manager->SetAdsStatus(false);
    manager->ShowPopup(0, true);
    EXPECT_FALSE(popup->IsVisible());
    manager->SetAdsStatus(true);
    Later(manager->m_loadJsonInterval);
    ToScene("Map");
    Seconds(2.1f);
    EXPECT_FALSE(popup->IsVisible()) << "only the menu is a popup scene";
    // A direct call with true shows the popup on the map, outside its scenes. The ads switch is
    // not passed over in the same way, as the refused call above shows.
    manager->ShowPopup(0, true);
    EXPECT_TRUE(popup->IsVisible());
}

TEST_F(CrossPromoManagerTest, TheOtherStoreLabelsEveryIconNew) {
    for (bool amazon : {false, true}) {
        SCOPED_TRACE(amazon);
        // The switch is read from the template when the systems are built, so each round rewrites
        // it and starts again.
        Ads(true, amazon);
        Feed(4, 1);
        Start();
        for (const auto& slot : bar->m_icons) {
            const auto* text = slot->m_adText->GetChild(0)->GetComponent<platform::Text>();
            EXPECT_EQ(text->text(), amazon ? "New!" : "Ad");
        }
    }
}

TEST_F(CrossPromoManagerTest, AnIconThatIsNoImageFailsTheCycle) {
    Feed(2, 1);
    // Replaces the good icon that Feed has just served, so this must come after Feed. The declared
    // type is still an image; the body alone is wrong.
    Serve("/i/b1.png", "<html>not found</html>", "image/png");
    Start();
    EXPECT_TRUE(manager->IsImagesDownloadFailed());
    EXPECT_EQ(Requests("/i/p0.png"), 0) << "the popups are not fetched after a failed bar";
    EXPECT_EQ(Saved("crosspromo.txt"), R"({"banners":[],"popups":[]})");
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "cross promo : Load Failed"), 1);
    Seconds(3);
    EXPECT_FALSE(bar->IsVisible());
}

TEST_F(CrossPromoManagerTest, ABarWithoutSlotsLaysOutNothing) {
    // Renaming the key in the template makes the slot list load empty. The spacing then has no
    // slots to work with, and the bar must still show without an error.
    Shipped("CrossPromoManager", {{R"("m_icons": [)", R"("m_unused": [)"}});
    Feed(3, 1);
    Start();
    EXPECT_TRUE(bar->m_icons.empty());
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

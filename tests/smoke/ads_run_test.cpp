// A run of the app's own data with ads switched on, over the ad stand-ins: the shop's gift box
// opens after its rewarded ad, and walking between the room and the shop brings interstitials.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ads/ad_sdk.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

// Works on a temporary copy of the resources, so the settings patched for this test never reach
// the source tree. Frame steps and the test clocks advance together through Run, which keeps ad
// timing in step with game time.
class AdsRun : public testing_support::AppTest {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::copy(fs::path(QLLBY_SOURCE_DIR) / "resources", res.path(), fs::copy_options::recursive);
        Patch("Templates/Systems/QllbyZovSystem.json",
              [](nlohmann::json& j) { j["components"][0]["m_adsOn"] = true; });
        // One second is 60 frames at kDt. The frame counts in the test are chosen around that
        // length, so a change here means changing them too.
        Patch("ProjectSettings.json", [](nlohmann::json& j) { j["ads"]["showSeconds"] = 1; });
        Resources::SetRoot(res.path());
        FileSystem::SetPersistentDataPath(data.path());
        ProjectSettings::Load();
        app.scenes().SetBuildList(ProjectSettings::buildScenes());
        Screen::SetResolution(1280, 720);
    }
    // The data path is static state that outlives the fixture, so it is reset while the temporary
    // folder still exists.
    void TearDown() override { FileSystem::SetPersistentDataPath(""); }
    template <class F>
    void Patch(const std::string& file, F change) {
        const std::string path = res.File(file);
        nlohmann::json j = nlohmann::json::parse(std::ifstream(path));
        change(j);
        // The input stream was a temporary that closed when the parse statement ended, so the same
        // file can now be truncated and rewritten.
        std::ofstream(path) << j.dump(1);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1, kDt);
            clocks.Advance(kDt);
        }
    }
    // The play scene's camera shows 10 units on 720 pixels, centred.
    void TapWorld(float x, float y) {
        // 720 pixels over 10 units gives 72 per unit from the centre (640, 360): world (4.2, -2.7)
        // becomes pixel (942.4, 165.6).
        const Vector2 p{640 + 72 * x, 360 + 72 * y};
        Input::Of(app).PointerDown(0, p);
        Run(1);
        Input::Of(app).PointerUp(0, p);
        Run(1);
    }
    Node* Find(const std::string& path) {
        // The path starts below a root, whose own name is left out, and the first root with a
        // match wins.
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (Node* found = n->Find(path)) return found;
        return nullptr;
    }
    bool StepUntilLocation(const std::string& location) {
        return testing_support::StepUntilLocation(app, location, [this] { Run(1); });
    }
    AdSdk& sdk() { return AdSdk::Of(app); }

    static constexpr float kDt = 1.0f / 60.0f;
    testing_support::TempDir res;
    testing_support::TempDir data;
    testing_support::GameClocks clocks;
};

TEST_F(AdsRun, TheGiftBoxOpensAfterItsAdAndWalkingAboutBringsInterstitials) {
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlastore1"));
    Run(30);
    Node* lid = Find("GameplayGroup/GiftBox/Parts/Lid");
    ASSERT_TRUE(lid);
    EXPECT_TRUE(lid->activeSelf()) << "with ads on the gift waits for its ad";
    ASSERT_EQ(sdk().Count("rewarded.load"), 1);

    TapWorld(4.2f, -2.7f);
    EXPECT_TRUE(sdk().isShowingFullScreen());
    EXPECT_EQ(sdk().fullScreenLabel(), "Rewarded ad");
    Run(30);
    EXPECT_TRUE(lid->activeSelf()) << "not before the ad has closed";
    // With the two tap frames and the 30 before, this makes 77 frames, about 1.28 seconds, past
    // the one-second ad.
    Run(45);
    EXPECT_FALSE(sdk().isShowingFullScreen());
    EXPECT_FALSE(lid->activeSelf()) << "the reward opens the box";

    int interstitialsSeen = 0;
    for (int trip = 0; trip < 4; ++trip) {
        SCOPED_TRACE(trip);
        const bool toRoom = trip % 2 == 0;
        TapWorld(-5.5f, -1.1f);  // the door
        bool shown = false;
        // Latches, because an ad may open and close again before the trip ends; hence the check
        // after every frame. The label keeps rewarded ads out.
        auto arrived = [&] { shown |= sdk().isShowingFullScreen() && sdk().fullScreenLabel() == "Ad"; };
        ASSERT_TRUE(testing_support::StepUntilLocation(app, toRoom ? "ferlaroom1" : "ferlastore1", [&] {
            Run(1);
            arrived();
        }));
        // 90 frames are 1.5 seconds, enough for an ad that opened on arrival to close.
        for (int i = 0; i < 90; ++i) {
            Run(1);
            arrived();
        }
        interstitialsSeen += shown;
        EXPECT_FALSE(sdk().isShowingFullScreen()) << "the panel closes by itself";
    }
    EXPECT_GE(interstitialsSeen, 1);
    // Each trip adds at most one, so equality also rules out two interstitials in one trip.
    EXPECT_EQ(sdk().Count("interstitial.show"), interstitialsSeen);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

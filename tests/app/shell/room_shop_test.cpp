// The authored room and shop as a new user meets them, run headless through the real App loop
// with the built-in resources: the door leads behind the loading cover into the other place and
// back, the music follows, and the other sign opens its coming-soon popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scene_transition_manager.h"
#include "app/shell/scene_transition_view.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/bgm_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene_manager.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

namespace {

// One frame of 60 per second, so Run(30) stands for half a second and the 600-frame limit in
// RunUntil for ten.
constexpr float kDt = 1.0f / 60.0f;

// Plays with the real built-in resources instead of templates written by the test. The places are
// told apart by location name, since both are built inside the same "Gameplay" scene.
class RoomShopTest : public testing_support::AppTest {
protected:
    // A failed ASSERT here makes gtest skip the test body, which is why the tests use transition,
    // cover and bgm without checking them again.
    void SetUp() override {
        platform::FileSystem::SetPersistentDataPath(data.path());
        ASSERT_TRUE(platform::ProjectSettings::Load());
        app.scenes().SetBuildList(platform::ProjectSettings::buildScenes());
        platform::Screen::SetResolution(1280, 720);
        platform::Renderer::Of(app);  // drawn from the first frame, as in the app
        ASSERT_TRUE(testing_support::OpenLocation(app, "ferlaroom1"));
        // The engine object is looked up after ten frames, once the opened place has had time to
        // start.
        Run(10);
        engine = RuvoEngine::Instance();
        ASSERT_TRUE(engine);
        transition = engine->GetSystem<SceneTransitionManager>();
        ASSERT_TRUE(transition);
        cover = dynamic_cast<SceneTransitionView*>(transition->View());
        ASSERT_TRUE(cover);
        AudioSystem* audio = engine->GetSystem<AudioSystem>();
        // Without an audio system bgm stays null, and the next assertion stops the test instead of
        // a call on a null pointer.
        bgm = audio ? audio->GetManager<BgmManager>() : nullptr;
        ASSERT_TRUE(bgm);
    }
    // The path is static and outlives the fixture, so it is taken off the temporary folder before
    // the `data` member is destroyed.
    void TearDown() override {
        platform::FileSystem::SetPersistentDataPath("");
    }
    // Frames in which both clocks move with game time.
    void Run(int frames) {
        // The app steps first and the clocks follow by the same amount, so a frame reads the time
        // at which the previous one ended. Without the second call the cover's two seconds would
        // not pass on the clocks.
        for (int i = 0; i < frames; ++i) {
            app.Step(kDt);
            clocks.Advance(kDt);
        }
    }
    template <class F>
    int RunUntil(F done, int frames = 600) {
        // The condition is tested before a frame is run, so 0 means that it already held. It is
        // tested once more after the last frame, and -1 means that it did not come true. Callers
        // therefore assert a result of at least 0.
        for (int i = 0; i < frames; ++i) {
            if (done()) return i;
            Run(1);
        }
        return done() ? frames : -1;
    }
    // A tap at world (x, y): the camera shows 10 units of height on 720 pixels, centred.
    void Tap(float x, float y) {
        // 720 pixels over 10 units make 72 pixels a unit, from the centre at (640, 360) with y
        // upwards. Tap(-5.5, -1.1) lands on pixel (244, 280.8).
        const platform::Vector2 px{640 + 72 * x, 360 + 72 * y};
        platform::Input::Of(app).PointerDown(0, px);
        // Press and release fall in separate frames, so the app sees the pointer down before it
        // goes up.
        Run(1);
        platform::Input::Of(app).PointerUp(0, px);
        Run(1);
    }
    bool CoverUp() const { return cover->node()->activeSelf(); }
    // Leaves through the door on the left and comes out in `to`; the cover's look is checked
    // on the way.
    void GoThroughTheDoor(const std::string& location, const std::string& music) {
        // Both places have their door at this spot, so one helper serves both directions. Its
        // ASSERTs leave the helper and not the calling test, which goes on to its next line.
        Tap(-5.5f, -1.1f);
        // Tap has already run two frames, so the switch may be under way here and the count may be
        // 0.
        ASSERT_GE(RunUntil([&] { return transition->IsTransitioning(); }, 20), 0) << "the door leads on";
        EXPECT_EQ(transition->TargetScene(), "Gameplay");
        EXPECT_EQ(AppPersister()->GameSceneName, location) << "the door names the place to build";
        EXPECT_TRUE(CoverUp());
        auto* group = cover->node()->GetComponent<platform::CanvasGroup>();
        ASSERT_GE(RunUntil([&] { return group->alpha() >= 1.0f; }, 20), 0);
        // Half a second behind the full cover lets the load begin and the status line be filled in
        // before it is read.
        Run(30);
        auto* status = cover->node()->Find("Status")->GetComponent<platform::Text>();
        // rfind with position 0 compares the start of the text alone, because the percentage after
        // the bracket depends on how far the bar has come.
        EXPECT_EQ(status->text().rfind("Game Loading (", 0), 0u) << status->text();

        auto& renderer = platform::Renderer::Of(app);
        // The location in the name keeps the second trip from writing over the picture of the
        // first.
        const std::string shot = data.File("cover_to_" + location + ".png");
        ASSERT_TRUE(renderer.SaveScreenshot(shot));
        EXPECT_GT(std::filesystem::file_size(shot), 0u);
        auto frame = renderer.Capture();
        ASSERT_TRUE(frame);
        const platform::Color32 backdrop = frame->GetPixel32(60, 660);  // top left, away from text and bar
        EXPECT_EQ(backdrop.r, 0x3A);
        EXPECT_EQ(backdrop.g, 0x6F);
        EXPECT_EQ(backdrop.b, 0xB0);

        // Read while the switch is still running, because the stamp goes back to 0 when the switch
        // ends.
        const int64_t stamp = transition->LoadSceneTime();
        // This reference turns null when the old controller is destroyed. The scene name cannot
        // show the change, as the old place and the new one are both "Gameplay".
        const platform::Ref<ZovGameController> before(testing_support::PlayController(app));
        ASSERT_GE(RunUntil([&] {
                      ZovGameController* now = testing_support::PlayController(app);
                      // A controller must exist, the old one must be gone, and the location must
                      // be the new one. The name alone could match too early, while the old place
                      // is still being replaced.
                      return now && !before.Get() && now->GameSceneName == location;
                  }),
                  0);
        EXPECT_TRUE(CoverUp()) << "the cover stays while the new place starts";
        // An alpha below 1 marks the first frame of the fade-out, the moment the cover lifts. The
        // end of the switch is awaited separately below.
        ASSERT_GE(RunUntil([&] { return group->alpha() < 1.0f; }), 0);
        // The stamp is a whole second, so a cover shown at 100.7 has stamp 100 and may lift from
        // 102.0, which is 1.3 s after it was shown.
        EXPECT_GE(clocks.utc(), static_cast<double>(stamp) + 2.0) << "the cover stands 2 s from its stamp";
        ASSERT_GE(RunUntil([&] { return !transition->IsTransitioning(); }), 0);
        EXPECT_FALSE(CoverUp());
        EXPECT_EQ(bgm->CurrentBGM(), music);
        Run(5);
    }

    testing_support::TempDir data;
    testing_support::GameClocks clocks;
    // These pointers are taken once in SetUp and used across both trips, so the engine object has
    // to survive the change of place.
    RuvoEngine* engine = nullptr;
    SceneTransitionManager* transition = nullptr;
    SceneTransitionView* cover = nullptr;
    BgmManager* bgm = nullptr;

    // Looked up afresh through the engine on each call, and null when there is no persister
    // registry.
    static ZovPersister* AppPersister() {
        GamePersisters* persisters = RuvoEngine::Instance()->GetSystem<GamePersisters>();
        return persisters ? persisters->GetPersister<ZovPersister>() : nullptr;
    }
};

// The second trip starts where the first one ends, so the order of the two calls matters. The
// error count at the end covers both.
TEST_F(RoomShopTest, TheDoorsLeadBehindTheCoverToTheShopAndBackWithTheirMusic) {
    EXPECT_EQ(bgm->CurrentBGM(), "room");
    EXPECT_FALSE(CoverUp());
    GoThroughTheDoor("ferlastore1", "shop");
    GoThroughTheDoor("ferlaroom1", "room");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(RoomShopTest, TheOtherSignOpensTheComingSoonPopup) {
    platform::Node* popup = nullptr;
    for (platform::Node* root : app.scenes().activeScene()->GetRootGameObjects())
        if (root->name() == "Overlay") popup = root->Find("Popups/ComingSoon");
    ASSERT_TRUE(popup);
    auto* group = popup->GetComponent<platform::CanvasGroup>();
    ASSERT_TRUE(group);
    // The closed popup is recognised by its alpha and not by its active flag, so the node has to
    // be found before anything is tapped.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Tap(5.8f, -1.6f);
    // Twenty frames, a third of a second, give the popup time to finish its fade.
    Run(20);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(transition->IsTransitioning()) << "the place is not in this build";
    Tap(0, 3.5f);  // a tap anywhere on the popup closes it
    Run(20);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace

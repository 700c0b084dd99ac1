// The shipped app as a new user meets its outreach: the privacy notice over the first menu, the
// rate prompt the room's lamp brings up once the count is reached, and a "no" that holds after a
// restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_transition_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "outreach/privacy_policy_manager.h"
#include "outreach/privacy_policy_persister.h"
#include "outreach/rate_game_manager.h"
#include "outreach/rate_persister.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/device/url_opener.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class OutreachRun : public testing_support::AppTest {
protected:
    void SetUp() override {
        FileSystem::SetPersistentDataPath(data.path());
        UrlOpener::SetRecorder([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        UrlOpener::SetRecorder(nullptr);
        FileSystem::SetPersistentDataPath("");
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1, kDt);
            clocks.Advance(kDt);
        }
    }
    // A start of the app on the menu, after a run before it was closed without saving.
    void StartApp() {
        if (RuvoEngine* before = RuvoEngine::Instance()) Object::DestroyImmediate(before->gameObject());
        ProjectSettings::Load();
        app.scenes().SetBuildList(ProjectSettings::buildScenes());
        Screen::SetResolution(1280, 720);
        ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
        Run(2);
        notice = RuvoEngine::Instance()->GetSystem<PrivacyPolicyManager>();
        rate = RuvoEngine::Instance()->GetSystem<RateGameManager>();
        ASSERT_TRUE(notice && rate);
    }
    Node* Menu(const std::string& path) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == "Canvas") return n->Find(path);
        return nullptr;
    }
    void Tap(Vector2 p) {
        Input::Of(app).PointerDown(0, p);
        Run(1);
        Input::Of(app).PointerUp(0, p);
        Run(1);
    }
    // A UI node on an overlay canvas sits at its screen pixels.
    void Tap(Node* n) {
        ASSERT_TRUE(n);
        Tap(Vector2{n->position().x, n->position().y});
    }
    // A world point of the play scene: its camera shows 10 units on 720 pixels, centred.
    void TapWorld(float x, float y) { Tap(Vector2{640 + 72 * x, 360 + 72 * y}); }
    std::string Saved(const std::string& path) { return FileSystem::ReadAllText(path).value_or(""); }
    SceneTransitionManager* Switcher() { return RuvoEngine::Instance()->GetSystem<SceneTransitionManager>(); }
    int Count() {
        return RuvoEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<RatePersister>()->RateGameCount();
    }

    testing_support::TempDir data;
    testing_support::GameClocks clocks;
    std::vector<std::string> opened;
    PrivacyPolicyManager* notice = nullptr;
    RateGameManager* rate = nullptr;
};

TEST_F(OutreachRun, TheNoticeCoversTheFirstMenuUntilAcceptedAndTheLampBringsUpThePromptANoEnds) {
    StartApp();
    ASSERT_TRUE(notice->node()->activeSelf()) << "the first start shows the notice";
    Tap(Menu("PlayButton"));
    EXPECT_EQ(Switcher()->TargetScene(), "") << "the notice covers the menu";
    Run(90);
    Tap(notice->node()->Find("Panel/Policy"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], notice->m_privacyPolicyURL);
    Tap(notice->node()->Find("Panel/Accept"));
    EXPECT_EQ(Saved(PrivacyPolicyPersister::GetPath()), R"({"m_firstStart":false})");
    Run(40);
    EXPECT_FALSE(notice->node()->activeSelf());
    Tap(Menu("PlayButton"));
    EXPECT_EQ(Switcher()->TargetScene(), "Map");
    for (int i = 0; i < 400 && app.scenes().activeSceneName() != "Map"; ++i) Run(1);
    Run(150);

    // Into the room: the menu, the map and the room make three of the five counts; the lamp's
    // "on" taps bring the rest, and the fifth shows the prompt.
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlaroom1"));
    Run(150);
    ASSERT_EQ(Count(), 3);
    for (int tap = 0; tap < 6 && !rate->m_viewObj->activeSelf(); ++tap) {
        TapWorld(-0.3f, 1.2f);
        Run(20);
    }
    ASSERT_TRUE(rate->m_viewObj->activeSelf()) << "count " << Count();
    EXPECT_EQ(Count(), 0);
    Run(30);
    Tap(rate->node()->Find("Prompt/Panel/No"));
    Run(30);
    EXPECT_FALSE(rate->m_viewObj->activeSelf());
    EXPECT_EQ(Saved(RatePersister::GetPath()), R"({"m_stopRateGame":true,"m_counter":0})");

    StartApp();  // closed without leaving the room
    EXPECT_FALSE(notice->node()->activeSelf());
    EXPECT_TRUE(rate->IsStopShowRate());
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlaroom1"));
    Run(150);
    for (int tap = 0; tap < 8; ++tap) {
        TapWorld(-0.3f, 1.2f);
        Run(10);
    }
    EXPECT_FALSE(rate->m_viewObj->activeSelf());
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

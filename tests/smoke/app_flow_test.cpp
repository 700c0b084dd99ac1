// The app's own scenes from the built-in resources, as a new user goes through them: the menu
// opens first, Play leads to the map, a greyed place shows the coming-soon popup, the map scrolls
// under the finger, a building leads into its location and the home button back to the map.
#include <gtest/gtest.h>

#include <string>

#include "app/qllby_zov_locale.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "play/persistence/zov_persister.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

class AppFlowScenario : public AppTest {
protected:
    void SetUp() override { FileSystem::SetPersistentDataPath(data.path()); }
    void TearDown() override { FileSystem::SetPersistentDataPath(""); }

    Node* FindPath(const std::string& root, const std::string& rest) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == root) return rest.empty() ? n : n->Find(rest);
        return nullptr;
    }
    // Screen pixels of a node on an overlay canvas (its world position).
    Vector2 On(Node* n) { return {n->position().x, n->position().y}; }
    void Tap(Vector2 p) {
        Input::Of(app).PointerDown(0, p);
        Step(1);
        Input::Of(app).PointerUp(0, p);
        Step(1);
    }
    void Drag(Vector2 from, Vector2 to) {
        Input::Of(app).PointerDown(0, from);
        Step(1);
        for (int i = 1; i <= 10; ++i) {
            Input::Of(app).PointerMove(0, from + (to - from) * (i / 10.0f));
            Step(1);
        }
        Input::Of(app).PointerUp(0, to);
        Step(1);
    }
    bool StepUntil(const std::string& scene, int frames = 400) {
        for (int i = 0; i < frames && app.scenes().activeSceneName() != scene; ++i) Step(1);
        return app.scenes().activeSceneName() == scene;
    }
    ZovPersister* AppPersister() {
        auto* persisters = RuvoEngine::Instance()->GetSystem<GamePersisters>();
        return persisters ? persisters->GetPersister<ZovPersister>() : nullptr;
    }
    testing_support::TempDir data;
};

TEST_F(AppFlowScenario, MenuMapLocationHomeAndMapAgain) {
    ProjectSettings::Load();
    app.scenes().SetBuildList(ProjectSettings::buildScenes());
    Screen::SetResolution(1280, 720);
    ASSERT_EQ(app.scenes().SceneNameAt(0), "Menu");
    ASSERT_TRUE(app.scenes().LoadSceneNow(app.scenes().SceneNameAt(0)));
    Step(30);
    Tap(On(FindPath("Canvas", "PlayButton")));
    ASSERT_TRUE(StepUntil("Map"));
    Step(150);  // the switch completes behind the (absent) cover

    Node* farm = FindPath("Canvas", "Scroll/Content/TownArea/Farm");
    ASSERT_TRUE(farm);
    Tap(On(farm));
    Step(30);
    auto* soon = FindPath("Canvas", "ComingSoon")->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(soon->alpha(), 1.0f) << "a place without an id is not in this build";
    Tap({640, 100});
    Step(30);
    EXPECT_FLOAT_EQ(soon->alpha(), 0.0f);

    Node* content = FindPath("Canvas", "Scroll/Content");
    const float before = content->position().x;
    Drag({1000, 250}, {400, 250});
    Step(240);  // the glide dies down
    EXPECT_LT(content->position().x, before - 500) << "the map follows the finger";
    Node* airport = FindPath("Canvas", "Scroll/Content/AirportArea/Airport");
    ASSERT_TRUE(airport);
    ASSERT_GT(On(airport).x, 100);
    ASSERT_LT(On(airport).x, 1180) << "now on screen";
    Tap(On(airport));
    ASSERT_TRUE(StepUntil("Gameplay"));
    EXPECT_EQ(AppPersister()->GameSceneName, "ferla5_airport1");
    Step(150);

    Tap(On(FindPath("Overlay", "Canvas/HomeButton")));
    ASSERT_TRUE(StepUntil("Map"));
    Step(150);
    EXPECT_FALSE(AppPersister()->FromMenu) << "the welcome was given on the first visit";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AppFlowScenario, TheMenusSwitchesLanguagePanelAndResetWorkByTouch) {
    ProjectSettings::Load();
    app.scenes().SetBuildList(ProjectSettings::buildScenes());
    Screen::SetResolution(1280, 720);
    ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
    Step(30);
    Node* soundOff = FindPath("Canvas", "BottomRow/SoundButton/Off");
    Node* musicOff = FindPath("Canvas", "BottomRow/MusicButton/Off");
    ASSERT_TRUE(soundOff && musicOff);
    EXPECT_FALSE(soundOff->activeSelf() || musicOff->activeSelf());
    Tap(On(FindPath("Canvas", "BottomRow/SoundButton")));
    Tap(On(FindPath("Canvas", "BottomRow/MusicButton")));
    EXPECT_TRUE(soundOff->activeSelf() && musicOff->activeSelf());
    Tap(On(FindPath("Canvas", "BottomRow/SoundButton")));
    EXPECT_FALSE(soundOff->activeSelf());

    Tap(On(FindPath("Canvas", "BottomRow/LanguageButton")));
    auto* locale = RuvoEngine::Instance()->GetSystem<QllbyZovLocale>();
    ASSERT_TRUE(locale);
    Node* panel = locale->node();
    ASSERT_TRUE(panel->activeSelf());
    Tap(On(panel->Find("Panel/fr")));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(FindPath("Canvas", "PlayButton/Label")->GetComponent<Text>()->text(), "Jouer");

    data.Write("SceneData/ferlaroom1.json", "{}");
    data.Write("Canvas/drawing.png", "png");
    Tap(On(FindPath("Canvas", "BottomRow/ResetButton")));
    Step(30);
    Tap(On(FindPath("Canvas", "ResetPopup/Panel/Yes")));
    Step(30);
    EXPECT_FALSE(FileSystem::Exists(data.File("SceneData/ferlaroom1.json")));
    EXPECT_FALSE(FileSystem::DirectoryExists(data.File("Canvas")));
    EXPECT_FLOAT_EQ(FindPath("Canvas", "ResetPopup")->GetComponent<CanvasGroup>()->alpha(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

// The scene tracker, the back button and the direct scene change, in the play scene (where
// leaving saves) and in a scene of another kind, through the real App loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/navigation/zov_back_track_scene.h"
#include "app/navigation/zov_navigator_scene.h"
#include "app/navigation/zov_scene_tracker.h"
#include "app/scene_transition_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "play/persistence/zov_persister.h"
#include "tests/support/game_scene.h"

using namespace game_scene;

namespace {

// Both scene builders put this node into their scene, so the persisters, the transition and the
// tracker are at hand in whichever of them is loaded first.
constexpr const char* kEngine = R"({"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates":
    ["Templates/Systems/Persisters", "Templates/Systems/Transition", "Templates/Systems/Tracker"]}]})";

// Builds two kinds of scene with the same engine node: a play scene, whose controller saves on
// leaving, and a plain one that does not. The tests send events straight to a navigation component
// and compare the journal, the transition and the active scene.
class BackAndDirectTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Character is the one scene on the stop list, so entering it must leave the tracked scene
        // as it was.
        res.Write("Templates/Systems/Tracker.json", R"({"name": "Tracker",
            "components": [{"type": "ZovSceneTracker", "m_stopTrackingOnScene": ["Character"]}]})");
        app.scenes().SetBuildList({"Scenes/Gameplay", "Scenes/Map", "Scenes/Character"});
        // Only writes an empty character scene so that it can be loaded. A test that needs content
        // there writes it again before loading.
        Character("");
    }
    // The play scene with the tracker among the engine's systems and `content` in it.
    ZovGameController* Gameplay(const std::string& content) {
        res.Write("Scenes/Gameplay.json", std::string(R"({"name": "Gameplay", "children": [)") + kEngine + R"(,
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Game"}]}]},
            {"name": "Game", "components": [{"type": "ZovGameController", "m_gameContent": {"ref": "/Content"},
                "m_dragLayer": {"ref": "/DragLayer"}}]},
            {"name": "Content", "children": [)" + content + R"(]},
            {"name": "DragLayer", "components": [{"type": "ZovObject"}]}]})");
        // EXPECT is used because ASSERT cannot return from a function that has a result. The step
        // lets the starter run the controller before a test uses it.
        EXPECT_TRUE(app.scenes().LoadSceneNow("Gameplay"));
        Step();
        return Find("Game")->GetComponent<ZovGameController>();
    }
    // A scene of another kind (the character screen) with `content` under a plain controller.
    void Character(const std::string& content) {
        // Only writes the file, unlike Gameplay, which also loads it. Load("Character") must
        // follow for the content to take effect.
        res.Write("Scenes/Character.json", std::string(R"({"name": "Character", "children": [)") + kEngine + R"(,
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Screen"}]}]},
            {"name": "Screen", "components": [{"type": "ZovSceneController", "m_gameContent": {"ref": "/Content"}}]},
            {"name": "Content", "children": [)" + content + "]}]}");
    }
    ZovSceneTracker* Tracker() { return RuvoEngine::Instance()->GetSystem<ZovSceneTracker>(); }
    SceneTransitionManager* Transition() { return RuvoEngine::Instance()->GetSystem<SceneTransitionManager>(); }
    void Load(const std::string& scene) {
        ASSERT_TRUE(app.scenes().LoadSceneNow(scene));
        Step();
    }
};

// Answers to two events and falls back to Map when the tracker offers no other scene to return to.
const std::string kBack = R"({"name": "Back", "components": [{"type": "ZovObject"},
    {"type": "ZovBackTrackScene", "m_defaultScene": "Map",
     "m_backTrackSceneEv": [{"m_eventId": "back"}, {"m_eventId": "escape"}]}]})";

// Walks through several scenes and checks the tracked one after each load, starting with the first
// scene of the run.
TEST_F(BackAndDirectTest, TheTrackerKeepsTheNewestSceneOffTheStopList) {
    Gameplay("");
    ASSERT_TRUE(Tracker());
    EXPECT_EQ(Tracker()->LastScene(), "Gameplay") << "the first scene of the run";
    struct Step_ {
        const char* load;
        const char* last;
    };
    // Character is visited twice, once after Map and once after Gameplay. The answer differs each
    // time, which shows that the tracker keeps the scene before it and not a fixed one.
    for (Step_ s : {Step_{"Map", "Map"}, Step_{"Character", "Map"}, Step_{"Gameplay", "Gameplay"},
                    Step_{"Character", "Gameplay"}}) {
        Load(s.load);
        EXPECT_EQ(Tracker()->LastScene(), s.last) << "after " << s.load;
    }
}

// In the play scene the tracked scene is the one being left, so going back there would lead
// nowhere and the default is taken. The exit goes through the play controller, which lets go of a
// dragged object and then saves.
TEST_F(BackAndDirectTest, BackInThePlaySceneSavesAndLeavesForTheDefaultFromTheTrackedScene) {
    ZovGameController* game = Gameplay(kBack);
    ASSERT_TRUE(game);
    auto* back = Find("Back")->GetComponent<ZovBackTrackScene>();
    ASSERT_TRUE(back);
    ZovPersister* persister = game->AppPersister();
    ASSERT_TRUE(persister);
    // A location other than the default play start, so that a reset or overwritten name would show
    // after leaving.
    persister->GameSceneName = "ferlaroom2";
    EXPECT_FALSE(back->OnReceiveEvent(BaseSenderEv("forward"), EventScope::Internal));
    EXPECT_TRUE(back->OnReceiveEvent(BaseSenderEv("escape"), EventScope::Internal));
    EXPECT_TRUE(game->GetUserInputController()->Disable) << "it leaves the way the play scene leaves";
    // Input goes off at once, but the target is set only after a short delay, so some frames must
    // pass before it is read.
    Step(7, kDt);
    EXPECT_EQ(Transition()->TargetScene(), "Map") << "the play scene is the tracked one: the default";
    EXPECT_EQ(persister->GameSceneName, "ferlaroom2") << "going back keeps the location";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"releaseDragged", "save"}));
}

// The play scene is loaded first only to be tracked. From the stop-listed scene the way back then
// leads to Gameplay instead of the default Map.
TEST_F(BackAndDirectTest, BackFromAStopListedSceneReturnsToTheTrackedOneWithoutSaving) {
    Gameplay("");
    Character(kBack);
    Load("Character");
    // Loading the character scene leaves a loaded play scene behind, so earlier entries are
    // dropped and the journal shows only what going back does.
    Journal().clear();
    auto* back = Find("Back")->GetComponent<ZovBackTrackScene>();
    ASSERT_TRUE(back);
    back->SetIsActive(false);
    EXPECT_FALSE(back->OnReceiveEvent(BaseSenderEv("back"), EventScope::Internal)) << "inactive";
    EXPECT_FALSE(Transition()->IsTransitioning());
    back->SetIsActive(true);
    EXPECT_TRUE(back->OnReceiveEvent(BaseSenderEv("back"), EventScope::Internal));
    // Read without stepping a frame: outside the play scene there is no delay before the
    // transition starts.
    EXPECT_EQ(Transition()->TargetScene(), "Gameplay");
    EXPECT_TRUE(Journal().empty());
}

// A direct change skips the transition entirely. The table shows that saving depends on the scene
// being left, not on where the change leads.
TEST_F(BackAndDirectTest, ADirectChangeLoadsAtOnceWithoutCoverSavingOnlyFromThePlayScene) {
    // The event to_map fits both entries, since it also starts with "to_". It lands in Map because
    // the first match wins, while to_screen fits only the second entry.
    const std::string nav = R"({"name": "Nav", "components": [{"type": "ZovObject"},
        {"type": "ZovNavigatorScene", "m_navSceneEvs": [
            {"m_eventId": "to_map", "m_sceneId": "Map"}, {"m_eventId": "to_", "m_compareEvType": "StartsWith",
             "m_sceneId": "Character"}]}]})";
    struct Case {
        bool playScene;
        const char* event;
        const char* lands;
        std::vector<std::string> journal;
    };
    const std::vector<Case> cases{
        {true, "to_map", "Map", {"releaseDragged", "save"}},
        {true, "to_screen", "Character", {"releaseDragged", "save"}},
        {false, "to_map", "Map", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + (c.playScene ? " from play" : " from screen"));
        // The play scene is loaded in each row, but holds the navigator only when the row starts
        // from there. Otherwise it stays empty and the navigator sits in the character scene
        // loaded next.
        Gameplay(c.playScene ? nav : "");
        if (!c.playScene) {
            Character(nav);
            Load("Character");
        }
        Journal().clear();
        auto* navigator = Find("Nav")->GetComponent<ZovNavigatorScene>();
        ASSERT_TRUE(navigator);
        EXPECT_FALSE(navigator->OnReceiveEvent(BaseSenderEv("wave"), EventScope::Internal));
        EXPECT_TRUE(navigator->OnReceiveEvent(BaseSenderEv(c.event), EventScope::Internal));
        // The journal is read before the frame in which the scene changes, which proves the order:
        // first let go, then save, then load.
        EXPECT_EQ(Journal(), c.journal) << "saved before the load, not after";
        Step(1, kDt);
        // One frame is enough here, where a covered exit from the play scene needs several before
        // its target is even set.
        EXPECT_EQ(app.scenes().activeSceneName(), c.lands);
        EXPECT_FALSE(Transition()->IsTransitioning()) << "no cover";
    }
}

}  // namespace

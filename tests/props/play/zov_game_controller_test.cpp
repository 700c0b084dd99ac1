/*
 * Drives a loaded play scene through its game controller and checks what shows from outside: the
 * order of objects and controllers, the file that is saved and the scene that becomes active.
 * Scenes are put together from JSON snippets, loaded through LoadGameplay and then advanced in
 * fixed steps. Calls are noted as strings in one shared Journal, so a test proves both order and
 * count by comparing whole lists. Controller makers have to be set before loading, because loading
 * already creates, starts and updates the controllers once.
 */
#include "play/engine/controllers/zov_game_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/scene_transition_manager.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/system_random.h"
#include "platform/data/component_registry.h"
#include "platform/ui/canvas_scaler.h"
#include "play/engine/controllers/i_water_surface_linked.h"
#include "play/engine/controllers/zov_game_voice_over.h"
#include "play/engine/controllers/zov_screen_controller.h"
#include "play/persistence/zov_persister.h"
#include "play/engine/input/zov_draggable_listener_controller.h"
#include "props/food/zov_drink_controller.h"
#include "tests/support/game_scene.h"
#include "tests/support/null_component_controller.h"

using namespace game_scene;
using platform::Node;
using Kind = ComponentControllerKind;

// SaveCounter and TapLog are registered by other files of this executable.
namespace game_scene {
QLLBY_REGISTER_COMPONENT(InputLog);
QLLBY_REGISTER_COMPONENT(CameraMoverLog);
QLLBY_REGISTER_COMPONENT(HeardLog);
}  // namespace game_scene

namespace {

// Keeps the controller's own order and skips empty entries, so a comparison covers only the
// objects that are there.
std::vector<std::string> Ids(ZovGameController* game) {
    std::vector<std::string> out;
    for (auto& o : game->Objects())
        if (o) out.push_back(o->ObjectId);
    return out;
}

// The children text is spliced in as it stands, so it must be finished JSON objects joined by
// commas, without brackets. Left empty it gives "children": [].
std::string Plain(const std::string& name, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"}], "children": [)" + children + "]}";
}

// Stands for a controller kind built elsewhere: notes its creation, its frame steps and its link.
class NamedController : public NullComponentController, public IWaterSurfaceLinked {
public:
    // The body reads m_name because the parameter has already been moved from by then.
    explicit NamedController(std::string name) : m_name(std::move(name)) { Journal().push_back("new " + m_name); }
    void UpdateController(float) override { Journal().push_back("update " + m_name); }
    void OnStartGame() override { Journal().push_back("start " + m_name); }
    // The cast is to a reference, so it throws std::bad_cast if the water controller is not a
    // NamedController too. A test that replaces the layer maker therefore has to replace the water
    // maker as well.
    void SetWaterSurfaceController(IComponentController* water) override {
        Journal().push_back(m_name + " linked to " + dynamic_cast<NamedController&>(*water).m_name);
    }
    std::string m_name;
};

class GameControllerTest : public GameSceneTest {};

// The second argument holds the overlay, listed U1 then U2 but registered U2 first. The content
// goes depth first, so Inner comes straight after its parent A and before B.
TEST_F(GameControllerTest, ObjectsRegisterOverlayReversedThenDragLayerThenContentAndDuplicatesStayOut) {
    ZovGameController* game =
        LoadGameplay(Plain("A", Plain("Inner")) + "," + Plain("B") + "," + Plain("A"), Plain("U1") + "," + Plain("U2"));
    ASSERT_TRUE(game);
    EXPECT_EQ(Ids(game), (std::vector<std::string>{"U2", "U1", "DragLayer", "A", "Inner", "B"}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("zov object with game object name = A already exists"));
    // The duplicate is set up but belongs to no controller.
    Node* second = Find("Content")->children()[2].Get();
    EXPECT_EQ(second->GetComponent<ZovObject>()->SceneController(), nullptr);
    // The id still leads to the first A, so the rejected second one has not replaced it.
    EXPECT_EQ(game->GetObjectById("A")->node(), Find("Content")->children()[0].Get());
}

TEST_F(GameControllerTest, ControllersAreCreatedInOneOrderAndCalledInAnother) {
    // Only the first entry spells out std::pair; the braced ones after it take the same type. Each
    // maker owns a std::string copy of its name, as it is called later, during loading.
    for (auto [kind, name] : {std::pair{Kind::Layer, "layer"}, {Kind::Gravity, "gravity"}, {Kind::Collision, "collision"},
                              {Kind::Destruction, "destruction"}, {Kind::MainCamera, "camera"},
                              {Kind::WaterArea, "water"}, {Kind::OuterSpace, "space"}, {Kind::Music, "music"}})
        ZovGameController::SetControllerMaker(kind, [name = std::string(name)](ZovGameController&) {
            return std::make_unique<NamedController>(name);
        });
    ZovGameController* game = LoadGameplay(Plain("A"));
    ASSERT_TRUE(game);
    // Creation, linking and starting are three separate passes. The layer is linked once the water
    // exists and before any start call, and collision starts ahead of gravity although it is
    // created after it.
    const std::vector<std::string> start{"new layer",       "new gravity",      "new collision",   "new destruction",
                                         "new camera",      "new water",        "new space",       "new music",
                                         "layer linked to water", "start collision", "start gravity", "start destruction",
                                         "start layer",     "start camera",     "start water",     "start space",
                                         "start music"};
    // A frame follows the order of the start calls. Each name appears once, so loading has run
    // exactly one update.
    const std::vector<std::string> frame{"update collision", "update gravity", "update destruction", "update layer",
                                         "update camera",    "update water",   "update space",       "update music"};
    std::vector<std::string> expected = start;
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(Journal(), expected);

    const auto& calls = game->Controllers();
    // Eight controllers come from the makers above; user input, drink and draggable listener make
    // eleven. Asserting the size first keeps the indexed reads below within range.
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0], static_cast<IComponentController*>(game->GetUserInputController()));
    EXPECT_EQ(calls[4], dynamic_cast<IComponentController*>(game->GetDrinkController()));
    EXPECT_EQ(calls[7], static_cast<IComponentController*>(game->GetDraggableListenerController()));
    EXPECT_EQ(calls[5], game->GetController(Kind::Layer));
    EXPECT_EQ(platform::CachedCast<ZovDrinkController>(game->GetDrinkController())->GameController(), game);
}

TEST_F(GameControllerTest, LeavingDisablesInputAtOnceThenSavesAndSwitchesOnceAfterATenthOfASecond) {
    ZovGameController* game = LoadGameplay(Plain("A"));
    ASSERT_TRUE(game);
    auto* transition = RuvoEngine::Instance()->GetSystem<SceneTransitionManager>();
    ASSERT_TRUE(transition);
    int loads = 0;
    // Subscribed after the play scene has loaded, so that load is not counted. The handler holds a
    // reference to the local counter and must be unsubscribed before the test returns.
    const auto token = app.scenes().sceneLoaded.Subscribe([&](platform::Scene*, platform::LoadSceneMode) { ++loads; });

    game->ChangeScene("Map");
    EXPECT_TRUE(game->GetUserInputController()->Disable);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"releaseDragged"}));
    // Three steps are still short of the delay, so the second request arrives while the first is
    // pending. It must not release the drag again or replace Map as the target.
    Step(3, kDt);
    game->ChangeScene("Other");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"releaseDragged"}));
    Step(4, kDt);  // 0.1 s of game time has passed
    EXPECT_EQ(Journal(), (std::vector<std::string>{"releaseDragged", "save"}));
    EXPECT_EQ(transition->TargetScene(), "Map");
    // Long enough for the transition to finish. One load and an unchanged journal show that the
    // save and the switch are not repeated on later steps.
    Step(90, kDt);
    EXPECT_EQ(app.scenes().activeSceneName(), "Map");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"releaseDragged", "save"}));
    app.scenes().sceneLoaded.Unsubscribe(token);
}

TEST_F(GameControllerTest, ToGameLowerCasesTheLocationAndLeavesForThePlayScene) {
    ZovGameController* game = LoadGameplay(Plain("A"));
    ASSERT_TRUE(game);
    // The app persister outlives the play scene, which may already be reloading.
    ZovPersister* persister = game->AppPersister();
    ASSERT_TRUE(persister);
    game->ToGame("FerlaRoom4");
    Step(8, kDt);
    EXPECT_EQ(persister->GameSceneName, "ferlaroom4");
    EXPECT_EQ(RuvoEngine::Instance()->GetSystem<SceneTransitionManager>()->TargetScene(), "Gameplay");
}

// A file that cannot be opened gives an empty string, which the caller's search then treats as
// nothing written.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(GameControllerTest, PauseFocusLossAndQuitSaveWhatLeavingSavesWithoutChangingScene) {
    ZovGameController* game = LoadGameplay(Plain("A"));
    ASSERT_TRUE(game);
    ::ZovPersister* persister = game->AppPersister();
    struct Case {
        const char* what;
        std::function<void()> raise;
        bool saves;
    };
    const std::vector<Case> cases{
        {"pause", [&] { app.RaisePause(true); }, true},      {"resume", [&] { app.RaisePause(false); }, false},
        {"blur", [&] { app.RaiseFocus(false); }, true},      {"focus", [&] { app.RaiseFocus(true); }, false},
        {"quit", [&] { app.RaiseQuit(); }, true},
    };
    // Each case gets its own number, 11 for pause up to 15 for quit. The file keeps the number of
    // an earlier save, so finding the current one means that this very event wrote it.
    int count = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        persister->SetRuntimeObjectCount(++count);
        c.raise();
        Step(2, kDt);
        const bool written = ReadFile(data.File("zovdata.txt")).find(std::to_string(count)) != std::string::npos;
        EXPECT_EQ(written, c.saves);
        EXPECT_EQ(Journal(), c.saves ? (std::vector<std::string>{"releaseDragged", "save"}) : std::vector<std::string>{});
        EXPECT_EQ(app.scenes().activeSceneName(), "Gameplay");
        // Unlike ChangeScene, these events leave input enabled, because play may go on afterwards.
        EXPECT_FALSE(game->GetUserInputController()->Disable);
    }
}

TEST_F(GameControllerTest, EveryFifthCountedVisitPlaysAnExplorerLineInsteadOfTheLocations) {
    // Counts up from 7 in place of real entropy, so the picks are the same on every run. The
    // source is static state, hence the reset at the end.
    platform::SystemRandom::SetEntropySource([next = uint64_t{7}]() mutable { return next++; });
    ZovGameController* game = LoadGameplay(Plain("A"));
    ASSERT_TRUE(game);
    // The counter starts at 1 and this start has already raised it.
    EXPECT_EQ(game->AppPersister()->ToGameCount, 2);
    EXPECT_EQ(game->VoiceOver()->ChooseSound(), "");  // outside a location

    game->GameSceneName = "ferlaroom4";
    const std::set<std::string> explorer{"vo_good_explorer", "vo_energetic_explorer", "vo_enjoying_neighborhood"};
    std::set<std::string> heard;
    // The range holds twelve multiples of five, 5 to 60, which is enough picks with this source
    // for all three explorer lines to turn up.
    for (int visit = 2; visit <= 60; ++visit) {
        game->AppPersister()->ToGameCount = visit;
        const std::string sound = game->VoiceOver()->ChooseSound();
        if (visit % 5 == 0) {
            EXPECT_TRUE(explorer.count(sound)) << visit << ": " << sound;
            heard.insert(sound);
        } else {
            EXPECT_EQ(sound, "vo_house_explore") << visit;
        }
    }
    EXPECT_EQ(heard, explorer);
    game->GameSceneName = "nowhere";
    game->AppPersister()->ToGameCount = 3;
    EXPECT_EQ(game->VoiceOver()->ChooseSound(), "");
    game->GameSceneName = "ferlaroom4";
    // The count is still 3, which gave the house line in the loop above, so it is the pending
    // scene change that silences the voice.
    game->ChangeScene("Map");
    EXPECT_EQ(game->VoiceOver()->ChooseSound(), "");
    platform::SystemRandom::ResetEntropySource();
}

TEST_F(GameControllerTest, OnlyAScreenWiderThanTheRatioTakesTheWideScreenMatchModeAndTheMaskIsAlwaysOn) {
    using Mode = platform::CanvasScaler::ScreenMatchMode;
    struct Case {
        int w, h;
        Mode expected;
    };
    // 1990 by 1000 is 1.99 and keeps Shrink, while 1991 by 1000 is 1.991 and gets Expand. The two
    // cases pin the limit between those values, with 1.99 itself on the narrow side.
    for (const Case& c : {Case{2048, 1024, Mode::Expand}, Case{1990, 1000, Mode::Shrink}, Case{1991, 1000, Mode::Expand},
                          Case{1024, 768, Mode::Shrink}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        platform::Screen::SetResolution(app, c.w, c.h);
        Node* n = Node::Create("Screen");
        auto* scaler = Node::Create("Canvas", n)->AddComponent<platform::CanvasScaler>();
        // The scaler starts at Shrink and the mask starts disabled, so Expand and an enabled mask
        // can only come from InitSceneController.
        scaler->SetScreenMatchMode(Mode::Shrink);
        auto* screen = n->AddComponent<ZovScreenController>();
        auto* mask = scaler->node()->AddComponent<platform::RectMask2D>();
        mask->SetEnabled(false);
        screen->m_mainCanvasScaler = scaler;
        screen->m_mainMask = mask;
        screen->InitSceneController(nullptr);
        EXPECT_EQ(scaler->screenMatchMode(), c.expected);
        EXPECT_TRUE(mask->enabled());
    }
}

}  // namespace

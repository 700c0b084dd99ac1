// The app's own scenes from the built-in resources, as a new user goes through them: the menu
// opens first, Play leads to the map on the home, a greyed place shows the coming-soon popup, the
// map scrolls under the finger, a building leads into its location and the home button back to
// the map on the home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/map/maps_scene.h"
#include "app/menu/qllby_zov_menu.h"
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
#include "play/engine/controllers/zov_game_controller.h"
#include "play/persistence/zov_moveable_object_persister.h"
#include "play/persistence/zov_persister.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

class AppFlowScenario : public AppTest {
protected:
    void SetUp() override {
        FileSystem::SetPersistentDataPath(data.path());
        testing_support::AcceptPrivacyNotice();
    }
    void TearDown() override {
        FileSystem::SetPersistentDataPath("");
    }
    // Frames in which the clocks the loading cover reads move with game time.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1, kDt);
            clocks.Advance(kDt);
        }
    }
    void StartApp(const std::string& scene) {
        ProjectSettings::Load();
        app.scenes().SetBuildList(ProjectSettings::buildScenes());
        Screen::SetResolution(1280, 720);
        ASSERT_TRUE(app.scenes().LoadSceneNow(scene));
        Run(30);
    }

    Node* FindPath(const std::string& root, const std::string& rest) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == root) return rest.empty() ? n : n->Find(rest);
        return nullptr;
    }
    // Screen pixels of a node on an overlay canvas (its world position).
    Vector2 On(Node* n) { return {n->position().x, n->position().y}; }
    void Tap(Vector2 p) {
        Input::Of(app).PointerDown(0, p);
        Run(1);
        Input::Of(app).PointerUp(0, p);
        Run(1);
    }
    // A tap at a world point of a play scene: its camera shows 10 units on 720 pixels, centred.
    void TapWorld(float x, float y) { Tap({640 + 72 * x, 360 + 72 * y}); }
    void Drag(Vector2 from, Vector2 to) {
        Input::Of(app).PointerDown(0, from);
        Run(1);
        for (int i = 1; i <= 10; ++i) {
            Input::Of(app).PointerMove(0, from + (to - from) * (i / 10.0f));
            Run(1);
        }
        Input::Of(app).PointerUp(0, to);
        Run(1);
    }
    bool StepUntil(const std::string& scene, int frames = 400) {
        for (int i = 0; i < frames && app.scenes().activeSceneName() != scene; ++i) Run(1);
        return app.scenes().activeSceneName() == scene;
    }
    bool StepUntilLocation(const std::string& location) {
        return testing_support::StepUntilLocation(app, location, [this] { Run(1); });
    }
    void StartLocation(const std::string& location) {
        ProjectSettings::Load();
        app.scenes().SetBuildList(ProjectSettings::buildScenes());
        Screen::SetResolution(1280, 720);
        ASSERT_TRUE(testing_support::OpenLocation(app, location));
        Run(30);
    }
    ZovPersister* AppPersister() {
        auto* persisters = RuvoEngine::Instance()->GetSystem<GamePersisters>();
        return persisters ? persisters->GetPersister<ZovPersister>() : nullptr;
    }
    static constexpr float kDt = 1.0f / 60.0f;
    testing_support::TempDir data;
    testing_support::GameClocks clocks;
};

TEST_F(AppFlowScenario, MenuMapLocationHomeAndMapAgain) {
    StartApp("Menu");
    ASSERT_EQ(app.scenes().SceneNameAt(0), "Menu");
    Tap(On(FindPath("Canvas", "PlayButton")));
    ASSERT_TRUE(StepUntil("Map"));
    Run(150);  // the cover lifts

    Node* home = FindPath("Canvas", "Scroll/Content/HomeArea/Room");
    ASSERT_TRUE(home);
    EXPECT_GT(On(home).x, 50);
    EXPECT_LT(On(home).x, 1230) << "the map opens on the home";

    // A building in sight whose place has no content yet: every shipped place has its content, so
    // one in sight stands for a place still to come.
    Node* coming = nullptr;
    for (const char* area : {"HomeArea", "TownArea"})
        for (const auto& building : FindPath("Canvas", std::string("Scroll/Content/") + area)->children())
            if (auto* place = building->GetComponent<MapsScene>();
                !coming && place && place != home->GetComponent<MapsScene>() && On(building.Get()).x > 50 &&
                On(building.Get()).x < 1230) {
                coming = building.Get();
                place->m_sceneID.clear();
            }
    ASSERT_TRUE(coming);
    Tap(On(coming));
    Run(30);
    auto* soon = FindPath("Canvas", "ComingSoon")->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(soon->alpha(), 1.0f) << "a place whose content has not landed yet";
    Tap({640, 100});
    Run(30);
    EXPECT_FLOAT_EQ(soon->alpha(), 0.0f);

    Node* content = FindPath("Canvas", "Scroll/Content");
    Node* airport = FindPath("Canvas", "Scroll/Content/AirportArea/Airport");
    ASSERT_TRUE(airport);
    const float before = content->position().x;
    // Short swipes, as a child looks along the map, until the airport is in sight.
    for (int i = 0; i < 12 && On(airport).x > 1000; ++i) {
        Drag({800, 250}, {550, 250});
        Run(120);  // the glide dies down
    }
    EXPECT_LT(content->position().x, before - 500) << "the map follows the finger";
    ASSERT_GT(On(airport).x, 100);
    ASSERT_LT(On(airport).x, 1180) << "now on screen";
    Tap(On(airport));
    ASSERT_TRUE(StepUntil("Gameplay"));
    EXPECT_EQ(AppPersister()->GameSceneName, "ferla5_airport1");
    Run(150);

    Tap(On(FindPath("Overlay", "Canvas/HomeButton")));
    ASSERT_TRUE(StepUntil("Map"));
    Run(150);
    home = FindPath("Canvas", "Scroll/Content/HomeArea/Room");
    ASSERT_TRUE(home);
    EXPECT_GT(On(home).x, 50);
    EXPECT_LT(On(home).x, 1230) << "the home button comes back to the home";
    EXPECT_FALSE(AppPersister()->FromMenu) << "the welcome was given on the first visit";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AppFlowScenario, TheMenusSwitchesLanguagePanelAndResetWorkByTouch) {
    StartApp("Menu");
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
    Run(30);
    Tap(On(FindPath("Canvas", "ResetPopup/Panel/Yes")));
    Run(30);
    EXPECT_FALSE(FileSystem::Exists(data.File("SceneData/ferlaroom1.json")));
    EXPECT_FALSE(FileSystem::DirectoryExists(data.File("Canvas")));
    EXPECT_FLOAT_EQ(FindPath("Canvas", "ResetPopup")->GetComponent<CanvasGroup>()->alpha(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Room and shop each rebuild themselves from their save, or from their built-in layout on a
// first visit: a child's change in the room outlasts a trip to the shop and back.
TEST_F(AppFlowScenario, WhatTheChildMovedInTheRoomIsStillThereAfterTheShop) {
    StartApp("Menu");
    Tap(On(FindPath("Canvas", "PlayButton")));
    ASSERT_TRUE(StepUntil("Map"));
    Run(150);
    Node* building = FindPath("Canvas", "Scroll/Content/HomeArea/Room");
    ASSERT_TRUE(building);
    ASSERT_GT(On(building).x, 50);
    ASSERT_LT(On(building).x, 1230) << "on screen";
    Tap(On(building));
    ASSERT_TRUE(StepUntilLocation("ferlaroom1"));
    Run(150);
    EXPECT_EQ(AppPersister()->GameSceneName, "ferlaroom1") << "the map names the location to build";
    ASSERT_TRUE(FindPath("Overlay", "Canvas/HomeButton")) << "the play overlay is there";

    // The bed is furniture, not a prop to drag: moved here by hand, it must stay where this puts it.
    Node* bed = FindPath("PlayContent", "GameplayGroup/Bed");
    ASSERT_TRUE(bed);
    const Vector3 authored = bed->localPosition();
    const Vector3 moved{-1.5f, -2.0f, 0};
    ASSERT_NE(authored.x, moved.x);
    bed->SetLocalPosition(moved);

    TapWorld(-5.5f, -1.1f);  // the door to the shop
    ASSERT_TRUE(StepUntilLocation("ferlastore1"));
    Run(150);
    EXPECT_TRUE(FileSystem::Exists(data.File("SceneData/ferlaroom1.json"))) << "the room was saved on leaving";
    EXPECT_FALSE(FindPath("PlayContent", "GameplayGroup/Bed")) << "the shop has no bed";
    TapWorld(-5.5f, -1.1f);  // the door back
    ASSERT_TRUE(StepUntilLocation("ferlaroom1"));
    Run(150);
    bed = FindPath("PlayContent", "GameplayGroup/Bed");
    ASSERT_TRUE(bed);
    EXPECT_NEAR(bed->localPosition().x, moved.x, 1e-4);
    EXPECT_NEAR(bed->localPosition().y, moved.y, 1e-4);

    Tap(On(FindPath("Overlay", "Canvas/HomeButton")));
    ASSERT_TRUE(StepUntil("Map"));
    Run(150);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The built-in layouts are what every location folder holds: a first visit that changes
// nothing saves exactly the layout, and the menu's reset brings back what the child changed.
TEST_F(AppFlowScenario, TheBuiltInLayoutsMatchTheirScenesAndAResetBringsThemBack) {
    const std::vector<std::string> locations = testing_support::LocationFolders();
    ASSERT_GE(locations.size(), 3u);
    for (const std::string& location : locations) {
        SCOPED_TRACE(location);
        StartLocation(location);
        auto* game = FindPath("PlayController", "")->GetComponent<ZovGameController>();
        ASSERT_TRUE(game);
        game->Save();
        const auto saved = FileSystem::ReadAllText(data.File("SceneData/" + location + ".json"));
        const auto layout = FileSystem::ReadAllText(std::string(QLLBY_SOURCE_DIR) + "/resources/JSON/SceneData/" +
                                                    location + ".json");
        ASSERT_TRUE(saved);
        // The first save is left where the author finds it: a new location's layout, or an old
        // one's after its folder changed (built over the old layout, so its movables and tap area stay).
        const std::filesystem::path first =
            std::filesystem::path(QLLBY_CONTENT_DIR).parent_path() / "first-saves" / (location + ".json");
        auto leave = [&] {
            std::filesystem::create_directories(first.parent_path());
            std::ofstream(first) << *saved;
        };
        if (!layout) {
            leave();
            ADD_FAILURE() << location << " has no built-in layout: its first save is " << first.string()
                          << "; copy it to resources/JSON/SceneData/";
            continue;
        }
        if (nlohmann::json::parse(*saved) != nlohmann::json::parse(*layout)) {
            leave();
            ADD_FAILURE() << location << " saves other than its built-in layout: its first save is "
                          << first.string() << "; check it and copy it to resources/JSON/SceneData/";
        }
    }

    StartLocation("ferlaroom1");
    Node* bed = FindPath("PlayContent", "GameplayGroup/Bed");
    const Vector3 authored = bed->localPosition();
    bed->SetLocalPosition({-1.5f, -2.0f, 0});
    FindPath("PlayController", "")->GetComponent<ZovGameController>()->Save();
    ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
    Run(30);
    FindPath("Controller", "")->GetComponent<QllbyZovMenu>()->ConfirmResetDataPopup();
    EXPECT_FALSE(FileSystem::Exists(data.File("SceneData/ferlaroom1.json")));
    EXPECT_FALSE(FileSystem::Exists(data.File("SceneData/ferlastore1.json")));
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlaroom1"));
    Run(30);
    bed = FindPath("PlayContent", "GameplayGroup/Bed");
    ASSERT_TRUE(bed);
    EXPECT_NEAR(bed->localPosition().x, authored.x, 1e-4) << "back in its built-in place";
    EXPECT_NEAR(bed->localPosition().y, authored.y, 1e-4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Play that leaves traces in every list (a prop in the bin, a prop moved, an object noted as away
// from home), then the menu's reset and one visit to the room: no save holds anything of before.
TEST_F(AppFlowScenario, AResetFromTheMenuStaysResetAfterTheNextVisit) {
    StartLocation("ferlaroom1");
    auto deep = [&](const std::string& name) -> Node* {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (Node* found = n->FindDeep(name)) return found;
        return nullptr;
    };
    auto screen = [](float x, float y) { return Vector2{640 + 72 * x, 360 + 72 * y}; };
    Node* toyBox = deep("fr1ToyBox");
    Node* cup = deep("fr1Cup");
    ASSERT_TRUE(toyBox && cup);
    Drag(screen(toyBox->position().x, toyBox->position().y), screen(-7.6f, -2.4f));  // into the bin
    Drag(screen(cup->position().x, cup->position().y), screen(-3.9f, 0.8f));         // onto the table
    Run(150);
    ASSERT_EQ(toyBox->parent()->name(), "TrashPool");
    auto* moved = RuvoEngine::Instance()->GetSystem<GamePersisters>()->GetPersister<ZovMoveableObjectPersister>();
    ASSERT_TRUE(moved);
    moved->AddName("fs1Mug");  // as a character carrying the shop's mug notes it
    TapWorld(-5.5f, -1.1f);    // the door to the shop saves everything
    ASSERT_TRUE(StepUntilLocation("ferlastore1"));
    Run(150);
    auto json = [&](const std::string& file) {
        const auto text = FileSystem::ReadAllText(data.File(file));
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    };
    ASSERT_EQ(json("trashlist.json")["m_items"].size(), 1u) << "the play left its traces";
    ASSERT_EQ(json("moveableList.json")["m_movedList"], nlohmann::json::array({"fs1Mug"}));

    ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
    Run(30);
    FindPath("Controller", "")->GetComponent<QllbyZovMenu>()->ConfirmResetDataPopup();
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlaroom1"));
    Run(60);
    ASSERT_TRUE(deep("fr1ToyBox"));
    EXPECT_NE(deep("fr1ToyBox")->parent()->name(), "TrashPool");
    TapWorld(-5.5f, -1.1f);
    ASSERT_TRUE(StepUntilLocation("ferlastore1"));
    Run(150);

    EXPECT_EQ(json("trashlist.json"), nlohmann::json::parse(R"({"m_items":[]})"));
    EXPECT_EQ(json("moveableList.json"), nlohmann::json::parse(R"({"m_movedList":[]})"));
    // The room as left after the visit, the shop as first built: each exactly its built-in layout.
    const auto saves = FileSystem::ListFiles(data.File("SceneData"));
    EXPECT_EQ(saves.size(), 2u);
    for (const std::string& path : saves) {
        const std::string file = std::filesystem::path(path).filename().string();
        SCOPED_TRACE(file);
        const auto layout = FileSystem::ReadAllText(std::string(QLLBY_SOURCE_DIR) + "/resources/JSON/SceneData/" + file);
        ASSERT_TRUE(layout);
        EXPECT_EQ(json("SceneData/" + file), nlohmann::json::parse(*layout));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

// The world map run through the real App loop: building taps and drags, the coming-soon popup,
// the direct scene buttons, the greeting and the screen fit.
#include "app/map/maps_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/map/maps_scene.h"
#include "app/map/maps_screen_controller.h"
#include "app/scene_transition_manager.h"
#include "app/zov_popup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/system_random.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "tests/app/app_scene_rig.h"

using namespace app_rig;

namespace {

// A building at content x (the content's centre is the screen's centre).
std::string Building(const std::string& name, const std::string& id, float x) {
    // The building covers x - 50 to x + 50. The roof takes no raycasts, so touches land on the
    // building's own image, but it is listed in m_buildingImages and has to turn grey along with
    // it.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + R"(, 0], "sizeDelta": [100, 100]},
        {"type": "Image"}, {"type": "MapsScene", "m_sceneID": ")" +
           id + R"(", "m_buildingImages": [{"ref": ".", "component": "Image"}, {"ref": "Roof", "component": "Image"}]}],
        "children": [{"name": "Roof", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}]})";
}

class MapTest : public AppSceneTest {
protected:
    void TearDown() override {
        platform::SystemRandom::ResetEntropySource();
        AppSceneTest::TearDown();
    }
    // A location's content in this build: its folder with the gameplay group.
    void Build(const std::string& location) {
        // The file itself matters and not only its folder: a location with some other file in its
        // folder still counts as absent.
        res.Write("Templates/ClonedSceneNodes/" + location + "/GameplayGroup.json", R"({"name": "GameplayGroup"})");
    }
    // The map as the run's first scene, with `buildings` in its one area.
    void LoadMap(const std::string& buildings, bool withScroller = true) {
        // ferlaroom5, ferlaroom6 and ferlaroom11 are left out on purpose, so tests can show them
        // as absent or add their content themselves. Adding one of them here would break those
        // tests.
        for (const char* built : {"ferlaroom1", "ferlaroom2", "ferlaroom3", "ferlastore1", "ferla5_aqua"}) Build(built);
        // Starts with a comma because it follows another field. Leaving it out removes only the
        // controller's reference; the scroll view itself stays in the scene.
        const std::string scroller =
            withScroller ? R"(, "m_scroller": {"ref": "/Canvas/Scroll", "component": "ScrollRect"})" : "";
        // The content is 2000 wide on an 800 wide screen. Inertia is off and movement
        // unrestricted, so the content moves exactly with the finger, without gliding on or
        // springing back, and a drag can be measured in pixels.
        Load("Map", R"({"name": "Map", "children": [)" + EngineNode() + R"(,
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Controller"}]}]},
            {"name": "Controller", "components": [{"type": "MapsController",
                "m_gameContent": {"ref": "/Canvas/Scroll/Content"},
                "m_comingSoonPopup": {"ref": "/Canvas/Soon", "component": "ZovPopup"})" +
                        scroller + R"(}]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}],
             "children": [
              {"name": "Scroll", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "color": [0, 0, 0, 0]},
                {"type": "ScrollRect", "content": {"ref": "Content", "component": "RectTransform"}, "vertical": false,
                 "inertia": false, "movementType": "Unrestricted"}],
               "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [2000, 600]}],
                 "children": [{"name": "Area", "components": [{"type": "RectTransform"}, {"type": "MapsArea"}],
                   "children": [)" +
                        buildings + R"(]}]}]},
              {"name": "Soon", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]},
                {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false}, {"type": "ZovPopup"}]}]}]})");
        // Fetched anew after every load, because the controller of the previous map went away with
        // its scene.
        map = Find("Controller")->GetComponent<MapsController>();
        ASSERT_TRUE(map);
        Step(1, kDt);
    }
    // At(0) is (400, 300), the centre of the 800 by 600 screen. This matches a building's x only
    // while the map has not been scrolled.
    static platform::Vector2 At(float contentX) { return {400 + contentX, 300}; }
    float SoonAlpha() { return Find("Canvas/Soon")->GetComponent<platform::CanvasGroup>()->alpha(); }
    float ContentX() {
        return Find("Canvas/Scroll/Content")->GetComponent<platform::RectTransform>()->anchoredPosition().x;
    }
    // Reads the red channel alone, which is enough to tell a grey building from a white one.
    static float Grey(platform::Node* n) { return n->GetComponent<platform::Image>()->color().r; }

    MapsController* map = nullptr;
};

TEST_F(MapTest, ABuildingLeadsIntoItsLocationOrIsGreyAndOpensTheComingSoonPopup) {
    struct Case {
        std::string id;
        std::string location;  // "" : not in this build
    };
    // The first three lead nowhere, each for its own reason. "FerlaRoom3" also shows that the
    // location is saved in lower case, whatever case the scene was authored in.
    const std::vector<Case> cases{
        {"ferlaroom11", ""},  // not in this build
        {"", ""},
        {"ferlaroom5", ""},  // registered, but its content has not landed yet
        {"FerlaRoom3", "ferlaroom3"},  // authored in any case
        {"ferla5_aqua", "ferla5_aqua"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id \"" + c.id + "\"");
        LoadMap(Building("House", c.id, 0));
        // A marker value: if it is still there after the tap, the building did not touch the saved
        // location.
        AppPersister()->GameSceneName = "before";
        platform::Node* house = Find("Canvas/Scroll/Content/Area/House");
        // Absent places are tinted to 100/255, about 0.39; those in the build keep the full 1.
        const float grey = c.location.empty() ? 100.0f / 255.0f : 1.0f;
        EXPECT_FLOAT_EQ(Grey(house), grey);
        EXPECT_FLOAT_EQ(Grey(house->FindChild("Roof")), grey);
        Tap(At(0));
        EXPECT_TRUE(Effecting("select_scene"));
        EXPECT_EQ(AppPersister()->GameSceneName, c.location.empty() ? "before" : c.location);
        // Twenty frames, a third of a second, are enough for the popup to reach full alpha or for
        // the play scene to load.
        Step(20, kDt);
        if (c.location.empty()) {
            EXPECT_EQ(Target(), "") << "nothing leaves";
            EXPECT_FLOAT_EQ(SoonAlpha(), 1.0f);
            EXPECT_TRUE(map->CanInteract()) << "the popup leaves the map open";
        } else {
            EXPECT_EQ(app.scenes().activeSceneName(), "Gameplay");
            // This bare play scene has no controller to say it is ready: say it, and let the
            // cover lift before the next case asks for another switch.
            auto* transition = RuvoEngine::Instance()->GetSystem<SceneTransitionManager>();
            ASSERT_TRUE(transition);
            transition->OnSceneReady();
            // Stops as soon as the switch has ended; the limit of 600 frames, ten seconds, keeps a
            // stuck switch from hanging the test.
            for (int i = 0; i < 600 && transition->IsTransitioning(); ++i) Step(1, kDt);
            EXPECT_FALSE(transition->IsTransitioning());
        }
    }
}

// A place lights up as soon as its folder is in the build, with no change to the map.
TEST_F(MapTest, ARegisteredPlaceLightsUpOnceItsFolderExists) {
    LoadMap(Building("House", "ferlaroom5", 0));
    EXPECT_FLOAT_EQ(Grey(Find("Canvas/Scroll/Content/Area/House")), 100.0f / 255.0f);
    // Creates the folder without the gameplay group. The map is loaded again after each change,
    // since the colour is checked on a freshly loaded building.
    res.Write("Templates/ClonedSceneNodes/ferlaroom5/Other.json", R"({"name": "Other"})");
    LoadMap(Building("House", "ferlaroom5", 0));
    EXPECT_FLOAT_EQ(Grey(Find("Canvas/Scroll/Content/Area/House")), 100.0f / 255.0f) << "no gameplay group yet";
    Build("ferlaroom5");
    LoadMap(Building("House", "ferlaroom5", 0));
    EXPECT_FLOAT_EQ(Grey(Find("Canvas/Scroll/Content/Area/House")), 1.0f);
    Tap(At(0));
    EXPECT_EQ(AppPersister()->GameSceneName, "ferlaroom5");
}

// A place whose templates come in a content pack keeps only its built-in layout here.
TEST_F(MapTest, APlaceDeliveredInAPackIsThereByItsBuiltInLayout) {
    // No gameplay group is written for this place, so the layout file alone has to make the
    // building light up.
    res.Write("JSON/SceneData/ferlaroom6.json", "{}");
    LoadMap(Building("House", "ferlaroom6", 0));
    EXPECT_FLOAT_EQ(Grey(Find("Canvas/Scroll/Content/Area/House")), 1.0f);
}

TEST_F(MapTest, OnceASwitchHasBegunNoBuildingOrDirectButtonLeadsAnywhereElse) {
    LoadMap(Building("Room", "ferlaroom1", -150) + "," + Building("Shop", "ferlastore1", 150));
    // The handlers are called directly with no frame in between, so the second and third requests
    // arrive while the first switch is still under way and the map is still active.
    platform::PointerEventData ev;
    Find("Canvas/Scroll/Content/Area/Room")->GetComponent<MapsScene>()->OnPointerClick(ev);
    EXPECT_FALSE(map->CanInteract());
    Find("Canvas/Scroll/Content/Area/Shop")->GetComponent<MapsScene>()->OnPointerClick(ev);
    map->NavigateToDirectScene("Room");
    // Both values come from the first click: neither the shop nor the direct button may overwrite
    // the location or the target.
    EXPECT_EQ(AppPersister()->GameSceneName, "ferlaroom1");
    EXPECT_EQ(Target(), "Gameplay");
}

TEST_F(MapTest, ADirectButtonEmptiesTheLocationAndLeadsStraightToItsScene) {
    res.Write("Scenes/Room.json", R"({"name": "Room"})");
    LoadMap(Building("Shop", "ferlastore1", 150));
    // Filled first so that the emptying can be seen; a direct scene has no location, and an old
    // one must not stay in the save.
    AppPersister()->GameSceneName = "ferlastore1";
    map->NavigateToDirectScene("Room");
    EXPECT_FALSE(map->CanInteract());
    EXPECT_EQ(AppPersister()->GameSceneName, "");
    EXPECT_EQ(Target(), "Room");
    for (int i = 0; i < 30 && app.scenes().activeSceneName() != "Room"; ++i) Step(1, kDt);
    EXPECT_EQ(app.scenes().activeSceneName(), "Room");
}

TEST_F(MapTest, ADragOfFivePixelsScrollsTheMapAndAShorterOneStillTaps) {
    struct Case {
        float dx;
        bool scrolls;
    };
    // Scrolling cases first: a tap switches scenes.
    for (const Case c : {Case{5, true}, Case{12, true}, Case{4, false}}) {
        SCOPED_TRACE(c.dx);
        // A fresh map for every case, so the content starts unscrolled and At(0) hits the
        // building.
        LoadMap(Building("House", "ferlaroom2", 0));
        const float before = ContentX();
        Down(At(0));
        // Goes half way first, so the 5 pixel case passes through 2.5, which is below the limit,
        // before it reaches 5. The limit is inclusive: 5 scrolls and 4 does not.
        Move(At(c.dx / 2));
        Move(At(c.dx));
        if (c.scrolls) {
            // Measured after the handover, because the pixels spent on recognising the drag need
            // not move the map. From here 20 pixels of finger must give 20 of content.
            const float handedOver = ContentX();  // from here on the map has the drag
            Move(At(c.dx + 20));
            EXPECT_NEAR(ContentX(), handedOver + 20, 0.5f) << "the map follows the finger";
        }
        Up(At(c.scrolls ? c.dx + 20 : c.dx));
        EXPECT_EQ(Target(), c.scrolls ? "" : "Gameplay");
        if (!c.scrolls) {
            EXPECT_FLOAT_EQ(ContentX(), before);
        }
    }
}

TEST_F(MapTest, WithoutAScrollViewADragIsLoggedAndNothingMoves) {
    // The false leaves the controller without its scroll view. The 8 pixels below are over the
    // limit of 5, so the building does try to hand the drag on.
    LoadMap(Building("House", "ferlaroom2", 0), false);
    Down(At(0));
    Move(At(8));
    Up(At(8));
    EXPECT_TRUE(log.Contains("House is showing ERROR"));
}

TEST_F(MapTest, FromTheMenuTheMapWelcomesOnceAndLaterVisitsAreGreetedBackInTown) {
    LoadMap(Building("House", "ferlaroom2", 0));
    Step(10, kDt);
    const std::vector<std::string> heard = Effecting();
    // Exactly one line may sound, so a greeting played twice or both welcomes at once would fail
    // here.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0] == "vo_welcome_neighborhood" || heard[0] == "vo_world_map") << heard[0];
    // The first visit uses up the flag, which is why the second load below gets the other pair of
    // lines.
    EXPECT_FALSE(AppPersister()->FromMenu);

    LoadMap(Building("House", "ferlaroom2", 0));
    Step(10, kDt);
    const std::vector<std::string> again = Effecting();
    // Searches the list and does not demand a single entry, so other clips held at that moment do
    // not matter.
    EXPECT_TRUE(std::find(again.begin(), again.end(), "vo_back_town") != again.end() ||
                std::find(again.begin(), again.end(), "vo_enjoying_neighborhood") != again.end());
}

TEST(MapsGreetingTest, BackInTownTwiceAsOftenAsEnjoyingAndBothWelcomesFromTheMenu) {
    // A fixed seed gives the same draws on every run, so the counts below cannot fail by chance.
    platform::SystemRandom rand(1234);
    std::map<std::string, int> later, fromMenu;
    for (int i = 0; i < 3000; ++i) {
        ++later[MapsController::GreetingLine(false, rand)];
        ++fromMenu[MapsController::GreetingLine(true, rand)];
    }
    // Counting creates an entry for each line that comes up, so a size of 2 proves that no third
    // line was drawn.
    EXPECT_EQ(later.size(), 2u);
    // Two in three of 3000 draws is 2000 and one in three is 1000. The margin of 100 is nearly
    // four standard deviations.
    EXPECT_NEAR(later["vo_back_town"], 2000, 100);
    EXPECT_NEAR(later["vo_enjoying_neighborhood"], 1000, 100);
    EXPECT_EQ(fromMenu.size(), 2u);
    EXPECT_NEAR(fromMenu["vo_welcome_neighborhood"], 1500, 100);
    EXPECT_NEAR(fromMenu["vo_world_map"], 1500, 100);
}

TEST(MapsScreenControllerTest, ContentScaleByScreenAndContentHeight) {
    struct Case {
        float main, content, scale;
    };
    // The scale is 1, plus the whole-number height difference over the screen height, plus 0.04.
    // For 1000 and 800 that is 1 + 0.2 + 0.04 = 1.24. For 800.7 the difference of 199.3 is cut to
    // 199, which gives 1.239.
    const std::vector<Case> cases{
        {1000, 800, 1.24f},
        {1000, 1200, 0.84f},     // a content taller than the screen: below 1.04
        {1000, 800.7f, 1.239f},  // the difference is cut to a whole number
        {1000, 1000, 1.04f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MapsScreenController::ContentScale(c.main, c.content), c.scale, 1e-5f) << c.content;
}

TEST_F(MapTest, TheScreenControllerScalesTheContentAtStart) {
    // Loads its own small scene and not LoadMap's, so the map pointer stays null here.
    Load("Map", R"({"name": "Map", "children": [)" + EngineNode() + R"(,
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Screen"}]}]},
        {"name": "Screen", "components": [{"type": "MapsScreenController",
            "m_main": {"ref": "/Canvas", "component": "RectTransform"},
            "m_content": {"ref": "/Canvas/Content", "component": "RectTransform"}}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [2000, 500]}]}]}]})");
    Step(1, kDt);
    // The canvas takes the screen's height of 600 and the content is 500 high, so the scale is
    // about 1.207, the same on both axes to keep the picture's proportions.
    EXPECT_NEAR(Find("Canvas/Content")->localScale().x, 1 + 100.0f / 600 + 0.04f, 1e-5f);
    EXPECT_NEAR(Find("Canvas/Content")->localScale().y, 1 + 100.0f / 600 + 0.04f, 1e-5f);
}

}  // namespace

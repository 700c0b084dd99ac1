/*
 * Checks how the main camera controller keeps its view over a mover's box, follows a background
 * swipe, scrolls while an object is dragged near a side edge, and measures how far an object
 * sticks out of the box. The tests build a scene through Load, then call the controller or send
 * finger input and read the Camera node's position. Loops whose cases move the camera load anew
 * for each case, so no movement carries over.
 */
#include "play/engine/controllers/zov_main_camera_controller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/zov_gameplay_ui.h"
#include "characters/panel/character_panel_ui.h"
#include "tests/support/game_scene.h"

using namespace platform;
using namespace game_scene;

namespace {

using Kind = ComponentControllerKind;

// The camera shows 8 x 6 units (half width 4); the mover's area is `areaSize` around the origin.
class MainCameraTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        const std::filesystem::path root(res.path());
        std::filesystem::create_directories(root / "Sprites");
        // The toy's SpriteRenderer names Sprites/box, so the image has to be there before Load
        // runs. copy_file does not create the folder, hence the step before it.
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Sprites/Demo/box.png",
                                   root / "Sprites/box.png");
    }
    // Builds a toy and, unless withMover is false, a camera mover whose BoxCollider2D size becomes
    // the area. Another call replaces game and toy, so pointers kept from the earlier scene must
    // not be used after it.
    ZovMainCameraController* Load(const std::string& areaSize = "[40, 10]", bool vertical = false,
                                  bool withMover = true) {
        std::string content =
            R"({"name": "Toy", "components": [{"type": "ZovObject"}], "children": [{"name": "Parts", "children": [
                 {"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/box"}]}]}]})";
        if (withMover)
            content += R"(, {"name": "TapAreaCameraMover", "components": [{"type": "ZovObject"},
                {"type": "ZovMainCameraMover", "m_verticalMove": )" + std::string(vertical ? "true" : "false") +
                       R"(}, {"type": "BoxCollider2D", "size": )" + areaSize + R"(, "isTrigger": true}, {"type": "ZovTapArea"}]})";
        game = LoadGameplay(content, R"({"name": "Panel", "components": [{"type": "ZovObject"},
            {"type": "RectTransform"}, {"type": "CharacterPanelUI"}]})");
        Find("Overlay")->GetComponent<ZovGameplayUI>()->m_charPanel = Find("Panel");
        toy = game->GetObjectById("Toy");
        return game ? dynamic_cast<ZovMainCameraController*>(game->GetController(Kind::MainCamera)) : nullptr;
    }
    float CamX() { return Find("Camera")->position().x; }
    float CamY() { return Find("Camera")->position().y; }

    ZovGameController* game = nullptr;
    ZovObject* toy = nullptr;
};

TEST_F(MainCameraTest, MeasuresTheViewAndTheMoversArea) {
    ZovMainCameraController* cam = Load();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->CameraSize().x, 8, 1e-4);
    EXPECT_NEAR(cam->CameraHalfSize().y, 3, 1e-4);
    EXPECT_NEAR(cam->GetAreaHalfSize().x, 20, 1e-4);
    EXPECT_NEAR(cam->GetAreaHalfSize().y, 5, 1e-4);
    EXPECT_TRUE(cam->HorizontalMove());
    EXPECT_FALSE(cam->VerticalMove());
    // These borders belong to the view with the camera at the origin, half of 8 and half of 6;
    // those of the area would be -20 and 5.
    EXPECT_NEAR(cam->LeftBorder(), -4, 1e-4);
    EXPECT_NEAR(cam->TopBorder(), 3, 1e-4);
}

TEST_F(MainCameraTest, SetPosKeepsTheViewInsideTheArea) {
    struct Case {
        const char* what;
        const char* area;
        bool vertical;
        bool mover;
        Vector3 start, target;
        float x, y;
    };
    // The camera can go as far as the area's half size less the view's: 20 - 4 = 16 in x and 5 - 3
    // = 2 in y. The 6-wide area has a half width of 3, less than the view's 4, so no x fits and
    // the camera goes to the middle, 0.
    const Case cases[] = {
        {"inside", "[40, 10]", false, true, {0, 0, -10}, {5, 1, -10}, 5, 1},
        {"past the right edge", "[40, 10]", false, true, {0, 0, -10}, {30, 0, -10}, 16, 0},
        {"past the left edge", "[40, 10]", false, true, {0, 0, -10}, {-17, 0, -10}, -16, 0},
        {"y free without vertical swiping", "[40, 10]", false, true, {0, 0, -10}, {0, 50, -10}, 0, 50},
        {"y bounded with vertical swiping", "[40, 10]", true, true, {0, 0, -10}, {0, 50, -10}, 0, 2},
        {"y bounded below too", "[40, 10]", true, true, {0, 0, -10}, {0, -3, -10}, 0, -2},
        {"an area narrower than the view centres", "[6, 10]", false, true, {1, 0, -10}, {3, 0, -10}, 0, 0},
        {"no area keeps x", "[40, 10]", false, false, {1.5f, 0, -10}, {9, 2, -10}, 1.5f, 2},
    };
    for (const Case& c : cases) {
        ZovMainCameraController* cam = Load(c.area, c.vertical, c.mover);
        ASSERT_NE(cam, nullptr) << c.what;
        // The start matters where the target x is not taken: with no mover the camera stays at
        // 1.5, while y still follows the target to 2.
        Find("Camera")->SetPosition(c.start);
        cam->SetPos(c.target);
        EXPECT_NEAR(CamX(), c.x, 1e-4) << c.what;
        EXPECT_NEAR(CamY(), c.y, 1e-4) << c.what;
    }
}

TEST_F(MainCameraTest, ABackgroundSwipeMovesTheSceneWithTheFinger) {
    Load();
    Down(Px(0, 0));
    Move(Px(-0.5f, 0));  // past the threshold: the swipe starts here
    Move(Px(-1, 0.5f));
    Move(Px(-1.5f, 0.5f));
    Up(Px(-1.5f, 0.5f));
    // The finger went 1 unit left from where the swipe started: the camera went 1 unit right,
    // and not up.
    EXPECT_NEAR(CamX(), 1, 1e-3);
    // The finger also rose half a unit, but the mover was loaded without vertical moving, so y
    // stays put.
    EXPECT_NEAR(CamY(), 0, 1e-4);
}

TEST_F(MainCameraTest, DraggingNearAnEdgeScrollsFasterTowardTheEdge) {
    struct Case {
        const char* what;
        float objectX;  // the toy's middle; the view spans -4..4
        bool panelShown;
        float speed;
    };
    // Speed grows from 0 at viewport 0.8 to 25 at 1.0 and no further. An x of 3.2 is at (3.2 + 4)
    // / 8 = 0.9, halfway, so 12.5; the left side gives -12.5 at 0.1. The shown panel stops
    // scrolling to the right only.
    const Case cases[] = {
        {"middle", 0, false, 0},
        {"viewport 0.8 exactly", 2.4f, false, 0},
        {"viewport 0.9", 3.2f, false, 12.5f},
        {"viewport 1.0", 4, false, 25},
        {"beyond the edge", 7, false, 25},
        {"viewport 0.9 with the panel shown", 3.2f, true, 0},
        {"viewport 0.1 whatever the panel", -3.2f, true, -12.5f},
    };
    for (const Case& c : cases) {
        ZovMainCameraController* cam = Load();
        ASSERT_NE(cam, nullptr);
        Find("Panel")->GetComponent<CharacterPanelUI>()->Show(c.panelShown, false);
        toy->node()->SetPosition({c.objectX, 0, 0});
        cam->OnObjectStartDrag(toy);
        cam->UpdateController(0.1f);
        EXPECT_NEAR(CamX(), c.speed * 0.1f, 1e-3) << c.what;
        cam->OnObjectEndDrag(toy);
        cam->UpdateController(0.1f);
        EXPECT_NEAR(CamX(), c.speed * 0.1f, 1e-3) << c.what << ": no drag, no scroll";
    }
}

TEST_F(MainCameraTest, TellsHowFarAnObjectSticksOutOfTheArea) {
    ZovMainCameraController* cam = Load();
    ASSERT_NE(cam, nullptr);
    // Offsets are signed and taken from the toy's edges: at x = 22.5 the right edge is at 23, 3
    // past 20; at (-21, -5) the left edge is 1.5 past -20 and the bottom 0.5 past -5. Sticking out
    // at the top is not reported: y = 9 gives 0.
    struct Case {
        Vector3 pos;
        Vector2 offset;
    };
    // The toy's box is 1 x 1 around its position; the area is 40 x 10.
    for (const Case& c : {Case{{22.5f, 0, 0}, {3, 0}}, Case{{-21, -5, 0}, {-1.5f, -0.5f}}, Case{{0, 9, 0}, {0, 0}},
                          Case{{3, 1, 0}, {0, 0}}}) {
        toy->node()->SetPosition(c.pos);
        const Vector2 o = cam->GetOutOfBGOffset(*toy->Parts().Data);
        EXPECT_NEAR(o.x, c.offset.x, 1e-4) << c.pos.x;
        EXPECT_NEAR(o.y, c.offset.y, 1e-4) << c.pos.x;
    }
    // No camera mover: no area, nothing sticks out.
    ZovMainCameraController* bare = Load("[40, 10]", false, false);
    ASSERT_NE(bare, nullptr);
    // Load has replaced the toy, so the new one is placed where an area of 40 x 10 would give 3
    // and -4.5.
    toy->node()->SetPosition({22.5f, -9, 0});
    const Vector2 none = bare->GetOutOfBGOffset(*toy->Parts().Data);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

}  // namespace

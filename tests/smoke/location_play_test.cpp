// A child's play in the authored room, through the real App loop with injected touches: props
// dragged onto the table, a shelf place, the water and into the bin; then the room is left and
// found again as it was left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class LocationPlayTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        FileSystem::SetPersistentDataPath(data.path());
        testing_support::AcceptPrivacyNotice();
        ASSERT_TRUE(ProjectSettings::Load());
        app.scenes().SetBuildList(ProjectSettings::buildScenes());
        Screen::SetResolution(1280, 720);
        Renderer::Of(app);
    }
    void TearDown() override {
        FileSystem::SetPersistentDataPath("");
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step(1, kDt);
            clocks.Advance(kDt);
        }
    }
    void Open(const std::string& location) {
        ASSERT_TRUE(testing_support::OpenLocation(app, location));
        Run(60);
    }
    Node* Prop(const std::string& path) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == "PlayContent") return n->Find("GameplayGroup/" + path);
        return nullptr;
    }
    Node* Anywhere(const std::string& name) {
        for (Node* n : app.scenes().activeScene()->GetRootGameObjects()) {
            if (n->name() == name) return n;
            if (Node* found = n->FindDeep(name)) return found;
        }
        return nullptr;
    }
    // The play camera shows 10 units on 720 pixels; the room and the shop are wider, so it
    // scrolls sideways when a prop is dragged near an edge.
    Vector2 Screen(float x, float y) {
        Node* camera = Anywhere("Main Camera");
        const float cx = camera ? camera->position().x : 0, cy = camera ? camera->position().y : 0;
        return {640 + 72 * (x - cx), 360 + 72 * (y - cy)};
    }
    // A finger drags a prop by its centre to a world point, following it while the view
    // scrolls, and lets go there.
    void DragTo(Node* prop, float x, float y) {
        ASSERT_TRUE(prop);
        const Vector2 from = Screen(prop->position().x, prop->position().y);
        Input::Of(app).PointerDown(0, from);
        Run(2);
        for (int i = 1; i <= 20; ++i) {
            Input::Of(app).PointerMove(0, from + (Screen(x, y) - from) * (i / 20.0f));
            Run(1);
        }
        for (int i = 0; i < 6; ++i) {
            Input::Of(app).PointerMove(0, Screen(x, y));
            Run(1);
        }
        Input::Of(app).PointerUp(0, Screen(x, y));
        Run(1);
    }

    void TapWorld(float x, float y) {
        Input::Of(app).PointerDown(0, Screen(x, y));
        Run(1);
        Input::Of(app).PointerUp(0, Screen(x, y));
        Run(1);
    }
    bool StepUntilLocation(const std::string& location) {
        return testing_support::StepUntilLocation(app, location, [this] { Run(1); });
    }

    testing_support::TempDir data;
    testing_support::GameClocks clocks;
};

std::string ParentName(Node* n) { return n && n->parent() ? n->parent()->name() : std::string(); }

// Table, shelf place, water and bin, each reached by a real drag; then the room is left through
// its door and entered again, and every prop is back where and as it was left.
TEST_F(LocationPlayTest, DropsLandStickFloatAndTrashAndTheRoomComesBackAsLeft) {
    Open("ferlaroom1");
    Node* cup = Anywhere("fr1Cup");
    Node* teddy = Anywhere("fr1Teddy");
    Node* toyBox = Anywhere("fr1ToyBox");
    ASSERT_TRUE(cup && teddy && toyBox);

    DragTo(cup, -3.9f, 0.8f);
    Run(90);
    EXPECT_EQ(ParentName(cup), "TableSurfaceCol") << "released in the air, it falls onto the table below";
    EXPECT_NEAR(cup->position().x, -3.9f, 1e-3);
    EXPECT_NEAR(cup->position().y, -1.0f, 1e-3) << "its bottom rests on the table top";

    DragTo(teddy, 3.6f, 1.5f);
    Run(60);
    ASSERT_EQ(ParentName(teddy), "ShelfPlaceColliderPart2") << "dropped on a shelf place, it stays there";
    EXPECT_NEAR(teddy->position().x, 3.6f, 1e-3);
    EXPECT_NEAR(teddy->position().y - 0.45f, teddy->parent()->position().y, 1e-3) << "bottom on the place";

    DragTo(cup, 7.5f, -0.8f);
    Run(60);
    ASSERT_EQ(ParentName(cup), "WaterSurface");
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 90; ++i) {
        Run(1);
        low = std::min(low, cup->position().y);
        high = std::max(high, cup->position().y);
    }
    EXPECT_GT(high - low, 0.01f) << "it bobs on the water";
    EXPECT_LT(high, -1.5f) << "and does not fly off";
    EXPECT_GT(low, -2.5f) << "nor sink";

    DragTo(toyBox, -7.6f, -2.4f);
    Run(120);
    EXPECT_EQ(ParentName(toyBox), "TrashPool") << "the bin takes it away";
    EXPECT_FALSE(Prop("fr1ToyBox"));

    const Vector3 teddyAt = teddy->position();
    const float cupX = cup->position().x;
    TapWorld(-5.5f, -1.1f);  // the door to the shop
    ASSERT_TRUE(StepUntilLocation("ferlastore1"));
    Run(150);
    TapWorld(-5.5f, -1.1f);  // and back
    ASSERT_TRUE(StepUntilLocation("ferlaroom1"));
    Run(150);

    teddy = Anywhere("fr1Teddy");
    cup = Anywhere("fr1Cup");
    ASSERT_TRUE(teddy && cup);
    EXPECT_EQ(ParentName(teddy), "ShelfPlaceColliderPart2");
    EXPECT_NEAR(teddy->position().x, teddyAt.x, 1e-3);
    EXPECT_NEAR(teddy->position().y, teddyAt.y, 1e-3);
    EXPECT_EQ(ParentName(cup), "WaterSurface") << "still floating";
    EXPECT_NEAR(cup->position().x, cupX, 1e-3);
    // Thrown away at home, it is put back on the next visit: on the floor, somewhere along it.
    Node* toyBoxBack = Anywhere("fr1ToyBox");
    ASSERT_TRUE(toyBoxBack) << "what was thrown away at home comes back";
    EXPECT_EQ(ParentName(toyBoxBack), "FloorSurfaceCol");

    // A prop on a shelf place can be taken off it again after the reload.
    DragTo(teddy, -3.0f, 0.5f);
    Run(90);
    EXPECT_EQ(ParentName(teddy), "TableSurfaceCol");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The room's doors and toys, by touch: a wardrobe door and the birdhouse hatch swing open, the
// lamp goes out, and coming back from the shop they are as left.
TEST_F(LocationPlayTest, TheRoomsDoorsAndLampAnswerTouchesAndAreAsLeftOnTheNextVisit) {
    Open("ferlaroom1");
    Node* leaf = Anywhere("LeafLeft");
    Node* hatch = Anywhere("Hatch");
    Node* glow = Anywhere("Glow");
    ASSERT_TRUE(leaf && hatch && glow);
    EXPECT_FLOAT_EQ(leaf->localScale().x, 1);

    TapWorld(-1.2f, -0.2f);  // the wardrobe's left door
    Run(60);
    EXPECT_NEAR(leaf->localScale().x, 0.15f, 1e-3);
    EXPECT_FLOAT_EQ(Anywhere("LeafRight")->localScale().x, 1) << "the other door stays shut";
    TapWorld(2.4f, 3.5f);  // the birdhouse
    Run(60);
    EXPECT_NEAR(hatch->localScale().x, 0.1f, 1e-3);
    TapWorld(-0.3f, 1.2f);  // the lamp
    Run(10);
    EXPECT_FALSE(glow->activeSelf());

    TapWorld(-5.5f, -1.1f);  // the door to the shop
    ASSERT_TRUE(StepUntilLocation("ferlastore1"));
    Run(150);
    TapWorld(-5.5f, -1.1f);  // and back
    ASSERT_TRUE(StepUntilLocation("ferlaroom1"));
    Run(30);
    leaf = Anywhere("LeafLeft");
    hatch = Anywhere("Hatch");
    ASSERT_TRUE(leaf && hatch);
    EXPECT_NEAR(leaf->localScale().x, 0.15f, 1e-3);
    EXPECT_NEAR(hatch->localScale().x, 0.1f, 1e-3);
    EXPECT_FLOAT_EQ(Anywhere("LeafRight")->localScale().x, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The room and the shop are wider than the screen: a swipe on the bare wall scrolls the view
// with the finger, never past the location's edge.
TEST_F(LocationPlayTest, ASwipeOnTheBackgroundScrollsTheRoomAndTheShopToTheirEdges) {
    for (const std::string location : {"ferlaroom1", "ferlastore1"}) {
        SCOPED_TRACE(location);
        Open(location);
        Node* camera = Anywhere("Main Camera");
        ASSERT_TRUE(camera);
        ASSERT_FLOAT_EQ(camera->position().x, 0);
        const float edge = 10 - 5 * 1280.0f / 720.0f;  // half the width of 20 less half the view
        auto swipe = [&](float fromX, float toX) {
            Input::Of(app).PointerDown(0, {fromX, 640});
            Run(1);
            for (int i = 1; i <= 10; ++i) {
                Input::Of(app).PointerMove(0, {fromX + (toX - fromX) * (i / 10.0f), 640});
                Run(1);
            }
            Input::Of(app).PointerUp(0, {toX, 640});
            Run(1);
        };
        swipe(700, 640);  // 60 px, of which the first 20 only tell a drag from a tap
        EXPECT_GT(camera->position().x, 30.0f / 72) << "the scene follows the finger";
        EXPECT_LE(camera->position().x, 60.0f / 72 + 1e-4f);
        swipe(900, 300);
        EXPECT_NEAR(camera->position().x, edge, 1e-3) << "held at the right edge";
        swipe(200, 1100);
        EXPECT_NEAR(camera->position().x, -edge, 1e-3) << "and at the left one";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The shop after a few moves, as drawn: the mug on the shelf and the melon afloat in the tank,
// each showing its own colour where it now is (the melon through the water), and the counter
// where the mug stood is clear.
TEST_F(LocationPlayTest, TheShopIsDrawnWithThePropsWhereTheyWereDropped) {
    Open("ferlastore1");
    Node* mug = Anywhere("fs1Mug");
    Node* melon = Anywhere("fs1Melon");
    ASSERT_TRUE(mug && melon);
    const Vector3 mugWas = mug->position();
    DragTo(mug, 2.45f, 1.45f);
    Run(60);
    ASSERT_EQ(ParentName(mug), "ShelfPlaceColliderPart1");
    DragTo(melon, 6.5f, 2.0f);
    Run(300);  // the splash is over
    ASSERT_EQ(ParentName(melon), "WaterSurface");

    auto& renderer = Renderer::Of(app);
    const std::string shot = data.File("shop_after_moves.png");
    ASSERT_TRUE(renderer.SaveScreenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    auto frame = renderer.Capture();
    ASSERT_TRUE(frame);
    auto at = [&](float x, float y) {
        const Vector2 p = Screen(x, y);
        return frame->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    auto near = [](Color32 c, int r, int g, int b) {
        return std::abs(c.r - r) <= 6 && std::abs(c.g - g) <= 6 && std::abs(c.b - b) <= 6;
    };
    const Color32 onShelf = at(mug->position().x, mug->position().y + 0.2f);
    EXPECT_TRUE(near(onShelf, 0x43, 0xA0, 0x47)) << int(onShelf.r) << "," << int(onShelf.g) << "," << int(onShelf.b);
    const Color32 where = at(mugWas.x, mugWas.y + 0.2f);
    EXPECT_FALSE(near(where, 0x43, 0xA0, 0x47)) << "the mug left the counter";
    const Color32 afloat = at(melon->position().x, melon->position().y + 0.3f);
    // Under the water's tint: the melon's green times the water's blue.
    EXPECT_TRUE(near(afloat, 0x7C * 0x4F / 255, 0xB3 * 0xA8 / 255, 0x42 * 0xE0 / 255)) << int(afloat.r) << "," << int(afloat.g) << "," << int(afloat.b);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace

#include "platform/render/display_module.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/runner/runner.h"
#include "platform/data/project_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/support/test_app.h"

using namespace platform;
using namespace render_testing;

namespace {

// The executable's path: options → headless display → frames → --screenshot at teardown.
TEST(DisplayModuleTest, HeadlessRunWritesTheLastFrameAsPng) {
    testing_support::TempDir dir;
    Log::SetEcho(false);
    RunOptions o;
    o.headless = true;
    o.frames = 3;
    o.scene = "Layers";
    o.resources = std::string(QLLBY_FIXTURES_DIR) + "/render";
    o.dataDir = dir.File("data");
    o.screenshot = dir.File("shot.png");
    const int status = Runner::Run(o);
    Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
    ProjectSettings::ResetToDefaults();
    Log::SetEcho(true);
    ASSERT_EQ(status, 0);

    auto shot = Texture::FromFile(o.screenshot);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), Screen::kDefaultWidth);
    ASSERT_EQ(shot->height(), Screen::kDefaultHeight);
    // 150 px per unit: blue (Front, 1 unit) over green (Default, 2) over red (Back, 3).
    const int cx = 640, cy = 360;
    EXPECT_EQ(shot->GetPixel32(cx, cy), kBlue);
    EXPECT_EQ(shot->GetPixel32(cx + 100, cy), kGreen);
    EXPECT_EQ(shot->GetPixel32(cx + 200, cy), kRed);
    EXPECT_EQ(shot->GetPixel32(cx + 250, cy), kBlack);
}

TEST(DisplayModuleTest, TeardownWithoutScreenshotWritesNothing) {
    testing_support::TempDir dir;
    App app;
    RunOptions o;
    o.headless = true;
    DisplayModule::Setup(app, o);
    ASSERT_NE(Renderer::Find(app), nullptr);
    EXPECT_TRUE(Renderer::Find(app)->display().headless());
    DisplayModule::Teardown(app, o);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The window path draws through the frame target with the same code; SDL's dummy video driver
// (set for the tests) gives a real window without a screen.
class WindowDisplayTest : public RenderFixture {};

TEST_F(WindowDisplayTest, WindowFramesReadBackLikeHeadlessOnes) {
    auto window = Display::CreateWindow("test", 64, 48);
    if (!window) GTEST_SKIP() << "no video driver here";
    EXPECT_FALSE(window->headless());
    ASSERT_NE(window->frameTarget(), nullptr);
    Renderer::Of(app).UseDisplay(std::move(window));
    AddSprite("A", "halves", {0, 0, 0})->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    auto shot = Shot();
    EXPECT_EQ(At(*shot, -0.5f, 0), kRed);
    EXPECT_EQ(At(*shot, 0.5f, 0), kBlue);
    EXPECT_EQ(At(*shot, 0, 1.5f), kBlack);
    // Resizing the screen resizes the window and its frame target.
    Screen::SetResolution(app, 80, 40);
    shot = Shot();
    EXPECT_EQ(shot->width(), 80);
    EXPECT_EQ(shot->height(), 40);
    EXPECT_EQ(Renderer::Of(app).display().width(), 80);
}

// The demo scene loads cleanly and shows its parts (the README's run command opens it).
class DemoSceneTest : public testing_support::AppTest {};

TEST_F(DemoSceneTest, LoadsWithoutWarningsAndShowsLayersMaskAndPlaceholder) {
    app.scenes().SetBuildList({"Scenes/Demo"});
    ProjectSettings::Load();
    ASSERT_TRUE(app.scenes().LoadSceneNow("Demo"));
    Renderer::Of(app);
    Step();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    auto shot = Renderer::Of(app).Capture();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto at = [&](float x, float y) {
        Vector3 s = cam->WorldToScreenPoint(Vector3{x, y, 0});
        return shot->GetPixel32(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_EQ(at(-5.6f, 0.5f), (Color32{0x40, 0xC0, 0x40, 255}));         // green card, highest order
    EXPECT_EQ(at(4.8f, 0.6f), (Color32{0x20, 0x70, 0xC0, 255}));          // water inside the porthole
    EXPECT_EQ(at(4.8f + 1.98f, 0.6f), (Color32{0x50, 0x58, 0x60, 255}));  // the rim around it
    EXPECT_EQ(at(4.8f + 2.3f, 0.6f), at(8.5f, 0.6f));                     // water outside the mask is clipped: sky
    Node* teapot = nullptr;
    for (Node* root : app.scenes().activeScene()->GetRootGameObjects())
        if (root->name() == "Teapot") teapot = root;
    ASSERT_NE(teapot, nullptr);
    EXPECT_TRUE(teapot->GetComponent<SpriteRenderer>()->sprite()->isPlaceholder());
}

}  // namespace

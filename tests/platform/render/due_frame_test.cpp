// Headless frames are drawn when something reads them, and readers see what an eager renderer
// would have shown them.
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/runner/runner.h"
#include "platform/data/component_registry.h"
#include "platform/render/display_module.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace render_testing;

namespace {

// Counts the passes that draw it.
class DrawCounter : public Component, public Renderable {
    QLLBY_COMPONENT(DrawCounter)

public:
    int draws = 0;
    Node* renderNode() const override { return node(); }
    bool renderVisible() const override { return true; }
    std::string_view renderSortingLayer() const override { return "Default"; }
    int renderSortingOrder() const override { return 0; }
    void Render(RenderContext&) override { ++draws; }
};

class DueFrameTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        counter = Node::Create("Counter")->AddComponent<DrawCounter>();
    }
    DrawCounter* counter = nullptr;
};

TEST_F(DueFrameTest, StepsDrawNothingUntilAReaderDrawsTheLastOne) {
    Renderer& r = Renderer::Of(app);
    AddSprite("A", "white", {1, 1, 0});
    Step(5);
    EXPECT_EQ(counter->draws, 0);
    EXPECT_TRUE(r.frameDue());
    auto shot = r.Capture();
    EXPECT_EQ(counter->draws, 1);
    EXPECT_FALSE(r.frameDue());
    EXPECT_EQ(At(*shot, 1, 1), kWhite);
    EXPECT_EQ(At(*shot, -1, -1), kBlack);
    // Reading again, or reading the statistics, draws nothing more.
    r.Capture();
    EXPECT_EQ(r.stats().drawn, 2);
    EXPECT_EQ(counter->draws, 1);
    // The statistics are a reader too.
    Step();
    EXPECT_EQ(r.stats().drawn, 2);
    EXPECT_EQ(counter->draws, 2);
}

// A camera that clears nothing paints over the frame before, so every frame must be drawn in its
// own time for the trail to be there.
TEST_F(DueFrameTest, FramesOverTheLastOneAreDrawnAsTheyEnd) {
    camera->SetClearFlags(CameraClearFlags::Nothing);
    auto* a = AddSprite("A", "white", {-1, 0, 0});
    Step();
    a->node()->SetPosition(Vector3{1, 0, 0});
    Step();
    EXPECT_EQ(counter->draws, 2);
    auto shot = Renderer::Of(app).Capture();
    EXPECT_EQ(At(*shot, -1, 0), kWhite);
    EXPECT_EQ(At(*shot, 1, 0), kWhite);
    EXPECT_EQ(counter->draws, 2);
}

TEST_F(DueFrameTest, AWindowDrawsEveryFrame) {
    auto window = Display::CreateWindow("test", 64, 48);
    if (!window) GTEST_SKIP() << "no video driver here";
    Renderer::Of(app).UseDisplay(std::move(window));
    Step(3);
    EXPECT_EQ(counter->draws, 3);
    EXPECT_FALSE(Renderer::Of(app).frameDue());
}

// Turns the background red when the app quits, after the last frame.
class RedOnQuit : public Behaviour {
    QLLBY_COMPONENT(RedOnQuit)

public:
    void OnApplicationQuit() override {
        if (Camera* c = Camera::main()) c->SetBackgroundColor(Color::red());
    }
    void Describe(Fields&) override {}
};
QLLBY_REGISTER_COMPONENT(RedOnQuit);

TEST(DueFrameRunTest, TheScreenshotShowsTheLastFrameNotTheStateAfterQuitting) {
    testing_support::TempDir res;
    res.Write("ProjectSettings.json", R"({"scenes": ["Scenes/Quit"]})");
    res.Write("Scenes/Quit.json", R"({"name": "Quit", "children": [
        {"name": "Camera", "tag": "MainCamera", "pos": [0, 0, -10],
         "components": [{"type": "Camera", "backgroundColor": "#0000FF"}, {"type": "RedOnQuit"}]}]})");
    testing_support::TempDir dir;
    Log::SetEcho(false);
    RunOptions o;
    o.headless = true;
    o.frames = 2;
    o.resources = res.path();
    o.dataDir = dir.File("data");
    o.screenshot = dir.File("shot.png");
    const int status = Runner::Run(o);
    Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
    ProjectSettings::ResetToDefaults();
    Log::SetEcho(true);
    ASSERT_EQ(status, 0);
    auto shot = Texture::FromFile(o.screenshot);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetPixel32(10, 10), kBlue);
}

}  // namespace

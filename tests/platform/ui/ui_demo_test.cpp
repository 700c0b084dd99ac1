/*
 * Runs the demo scene end to end: it loads the scene at 1280 x 720, works the button, slider and
 * list by touch, and reads the results from the texts, the dial and the list's scroll position.
 * Positions are looked up from the loaded nodes, so the touches follow the scene's layout. At the
 * end one frame is drawn and the button's colour is sampled from the picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/data/scene_file.h"
#include "platform/render/renderer.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace ui_testing;

namespace {

// The demo scene, loaded from resources/ as the window build loads it, worked with touch 0.
class UiDemoTest : public UiTest {
protected:
    // The base set-up chooses 800 x 600, so the demo's resolution has to be set after it and
    // before the scene is loaded.
    void SetUp() override {
        UiTest::SetUp();
        ProjectSettings::Load();
        Screen::SetResolution(app, 1280, 720);
        std::vector<std::unique_ptr<Node>> roots;
        ASSERT_TRUE(SceneFile::LoadScene("Scenes/UiDemo", roots));
        for (auto& r : roots) app.scenes().activeScene()->AddRoot(std::move(r));
        Step();
        for (Node* root : app.scenes().activeScene()->GetRootGameObjects())
            if (root->name() == "Canvas") canvas = root;
        // A fatal failure in SetUp keeps the test body from running, so the test can use `canvas`
        // without checking it.
        ASSERT_NE(canvas, nullptr);
    }
    // Gives the place of the node's pivot. A world position can serve as a touch position because
    // overlay canvas units are screen pixels.
    Vector2 ScreenOf(const std::string& path) const {
        return RectTransform::Of(canvas->Find(path))->node()->position().xy();
    }
    Node* canvas = nullptr;
};

TEST_F(UiDemoTest, LoadsCleanAndEveryControlWorks) {
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
    auto* status = canvas->Find("Status")->GetComponent<Text>();
    EXPECT_EQ(status->text(), "Not pressed yet");
    EXPECT_EQ(canvas->Find("Button/Label")->GetComponent<Text>()->text(), "Tap me") << "from the English table";
    Tap(ScreenOf("Button"));
    EXPECT_EQ(status->text(), "Button pressed!");

    auto* dial = canvas->Find("Dial")->GetComponent<Image>();
    const Vector2 slider = ScreenOf("Slider");
    auto* s = canvas->Find("Slider")->GetComponent<Slider>();
    Press(slider + Vector2{150, 0});
    Release(slider + Vector2{150, 0});
    EXPECT_GT(s->value(), 0.8f);
    // Compared exactly, since the dial is meant to receive the slider's own value.
    EXPECT_EQ(dial->fillAmount(), s->value());

    auto* list = canvas->Find("List")->GetComponent<ScrollRect>();
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-3);
    const Vector2 l = ScreenOf("List");
    Press(l);
    MoveTo(l + Vector2{0, 10});
    // Dragging upwards pulls the content up, which lowers the normalized position from 1 at the
    // top towards 0 at the end.
    MoveTo(l + Vector2{0, 120});
    Release(l + Vector2{0, 120});
    // Gives the list time to come to rest before its position is checked against the ends.
    Step(120);
    EXPECT_LT(list->verticalNormalizedPosition(), 0.9f);
    EXPECT_GE(list->verticalNormalizedPosition(), -1e-3);

    Renderer::Of(app);  // drawn from here on only: the software renderer is slow at this size
    Step();
    auto shot = Renderer::Of(app).Capture();
    // The picture is saved only when the variable is set; the checks below do not depend on it.
    if (const char* dir = std::getenv("QLLBY_SHOT_DIR")) shot->SavePNG(std::string(dir) + "/UiDemo.png");
    // The button is drawn in its green where its rectangle is.
    const Vector2 b = ScreenOf("Button");
    // Sampled 120 pixels left of the button's pivot and 35 above it. The colour is tested by
    // bounds on green and red, not by an exact value.
    const Color32 green = shot->GetPixel32(static_cast<int>(b.x) - 120, static_cast<int>(b.y) + 35);
    EXPECT_GT(green.g, 150);
    EXPECT_LT(green.r, 100);
}

}  // namespace

/*
 * Checks a slider from both ends: values set in code must move the fill and handle, and touches on
 * the screen must set the value. The fixture builds a bar 200 pixels wide with its fill and
 * handle, which the slider places by rewriting their anchors. The last test loads a slider from
 * JSON instead and follows a press through the authored listener into a component that records
 * what it was given.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/component_registry.h"
#include "platform/data/scene_file.h"
#include "platform/ui/slider.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace ui_testing;

namespace {

class FloatSink : public Behaviour {
    QLLBY_COMPONENT(FloatSink)

public:
    std::vector<float> got;
    // Bound by name from the JSON below, so it has to be registered as well as the component
    // itself.
    void Take(float v) { got.push_back(v); }
};
QLLBY_REGISTER_COMPONENT(FloatSink);
// The constant exists for its initialiser: it registers the method during static initialisation,
// before a test can load a scene that names it.
[[maybe_unused]] const bool kTake = ComponentRegistry::RegisterMethod<FloatSink>("Take", &FloatSink::Take);

class SliderTest : public UiTest {
protected:
    // A 200 x 20 slider across the screen centre (pixels 300..500), fill and handle inside areas
    // that cover it.
    void Build() {
        Node* canvas = MakeCanvas()->node();
        Image* back = MakeImage("Slider", canvas, {0, 0}, {200, 20});
        slider = back->node()->AddComponent<Slider>();
        RectTransform* fillArea = MakeRect("Fill Area", back->node(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
        fill = MakeRect("Fill", fillArea->node(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
        RectTransform* handleArea = MakeRect("Handle Area", back->node(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
        // The anchors lie on one vertical line, which makes the handle 10 wide and as tall as its
        // area. The slider moves that line along the bar.
        handle = MakeRect("Handle", handleArea->node(), {0, 0}, {0, 1}, {.5f, .5f}, {0, 0}, {10, 0});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
};

// Only real changes reach the listener. The second 4.5 is silent, 12 is held to the maximum of 10,
// switching to whole numbers leaves that 10 alone, and 6.6 rounds to 7.
TEST_F(SliderTest, ValueIsClampedRoundedAndReportedWhenItChanges) {
    Build();
    std::vector<float> seen;
    slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetValue(4.5f);
    slider->SetValue(4.5f);
    slider->SetValue(12);
    slider->SetWholeNumbers(true);
    slider->SetValue(6.6f);
    // Changes the value to 2 without an entry in `seen`, so the normalized value is 2 / 10.
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(seen, (std::vector<float>{4.5f, 10, 7}));
    EXPECT_EQ(slider->value(), 2);
    EXPECT_NEAR(slider->normalizedValue(), 0.2f, 1e-6);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    Build();
    slider->SetValue(0.25f);
    ExpectNear(fill->anchorMin(), {0, 0});
    // The range is still the default 0 to 1, so a value of 0.25 is also the fraction of the bar:
    // 300 + 0.25 · 200 = pixel 350.
    ExpectNear(fill->anchorMax(), {0.25f, 1});
    EXPECT_NEAR(fill->GetWorldCorners()[2].x, 350, 1e-3);
    ExpectNear(handle->anchorMin(), {0.25f, 0});
    EXPECT_NEAR(handle->node()->position().x, 350, 1e-3);
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Reversed, the fill grows from the right edge, so its lower anchor moves to 1 - 0.25.
    ExpectNear(fill->anchorMin(), {0.75f, 0});
    ExpectNear(fill->anchorMax(), {1, 1});
    slider->SetDirection(Slider::Direction::BottomToTop);
    // The vertical direction moves the y anchor and gives x its full span back.
    ExpectNear(fill->anchorMax(), {1, 0.25f});
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
    Build();
    Press({450, 300});
    // The bar starts at pixel 300 and is 200 long: (450 - 300) / 200 = 0.75.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    MoveTo({352, 310});  // follows from the first pixel, off the bar vertically too
    EXPECT_NEAR(slider->value(), 0.26f, 1e-4);
    MoveTo({100, 300});
    // A pointer beyond the end of the bar is held to the minimum.
    EXPECT_EQ(slider->value(), 0);
    Release({100, 300});
    slider->SetInteractable(false);
    Press({450, 300});
    // The same press gave 0.75 while the slider was interactable.
    EXPECT_EQ(slider->value(), 0);
    Release({450, 300});
}

TEST_F(SliderTest, AuthoredListenersReceiveTheValue) {
    // The fill reference is a path from the slider's own node, while "/Root" starts at the top of
    // the tree. "dynamic" hands the listener the slider's value.
    const Json tree = Json::parse(R"({"name": "Root", "components": [{"type": "FloatSink"}], "children": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Volume", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 20]},
                {"type": "Image"},
                {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 40, "fillRect": {"ref": "Fill Area/Fill", "component": "RectTransform"},
                 "onValueChanged": [{"ref": "/Root", "component": "FloatSink", "method": "Take", "dynamic": true}]}],
             "children": [{"name": "Fill Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                           "children": [{"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}]}]}]}]}]})");
    Node* root = app.scenes().activeScene()->AddRoot(SceneFile::BuildTree(tree, "slider.json"));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
    auto* s = root->Find("Canvas/Volume")->GetComponent<Slider>();
    ASSERT_NE(s->fillRect(), nullptr);
    // The authored 40 out of 100 is already applied to the fill before any frame has run.
    ExpectNear(s->fillRect()->anchorMax(), {0.4f, 1});
    Press({350, 300});
    Release({350, 300});
    // Pixel 350 is a quarter along, so 25. It is the only entry: neither loading the value of 40
    // nor lifting the finger calls the listener.
    EXPECT_EQ(root->GetComponent<FloatSink>()->got, (std::vector<float>{25}));
}

}  // namespace

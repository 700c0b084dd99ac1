#pragma once
// A clean App with an 800 x 600 screen, an overlay canvas helper, UI rectangles, and touch 0
// driven through the Input service exactly as the SDL pump drives it.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_app.h"

namespace ui_testing {

using namespace platform;

inline void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 1e-3f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

class UiTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        NewScene();
        Screen::SetResolution(app, 800, 600);
        input = &Input::Of(app);
        EventSystem::Of(app);
    }

    // An overlay canvas: canvas units are screen pixels, origin at the screen's centre.
    Canvas* MakeCanvas(const std::string& name = "Canvas", Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->AddComponent<RectTransform>();
        return n->AddComponent<Canvas>();
    }

    static RectTransform* MakeRect(const std::string& name, Node* parent, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 pivot, Vector2 pos, Vector2 size) {
        Node* n = Node::Create(name, parent);
        auto* rt = n->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // A centred box of `size` at `pos` from the parent's centre.
    static RectTransform* MakeBox(const std::string& name, Node* parent, Vector2 pos, Vector2 size) {
        return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    }
    static Image* MakeImage(const std::string& name, Node* parent, Vector2 pos, Vector2 size, Color c = Color::white()) {
        auto* img = MakeBox(name, parent, pos, size)->node()->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }

    // Touch 0, one frame per call, in screen pixels.
    void Press(Vector2 p) {
        input->PointerDown(0, p);
        Step();
    }
    void MoveTo(Vector2 p) {
        input->PointerMove(0, p);
        Step();
    }
    void Release(Vector2 p) {
        input->PointerUp(0, p);
        Step();
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }

    Input* input = nullptr;
};

}  // namespace ui_testing

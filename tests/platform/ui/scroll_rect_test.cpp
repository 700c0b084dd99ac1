#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace ui_testing;

namespace {

// A list item that takes drags itself and hands them to its scroll view 5 px from where they
// began, as the game's character and map items do.
class HandOver : public Behaviour, public IBeginDragHandler, public IDragHandler {
    QLLBY_COMPONENT(HandOver)

public:
    void OnBeginDrag(PointerEventData& e) override {
        start = e.position;
        ++begins;
    }
    void OnDrag(PointerEventData& e) override {
        ++drags;
        if ((e.position - start).Magnitude() >= 5 && scroll) {
            e.pointerDrag = scroll->node();
            scroll->OnBeginDrag(e);
        }
    }
    ScrollRect* scroll = nullptr;
    Vector2 start;
    int begins = 0, drags = 0;
};
QLLBY_REGISTER_COMPONENT(HandOver);

// Lets go of its drag once the pointer is left of x 350, as the character panel lets a
// character out.
class LettingGo : public ScrollRect {
    QLLBY_COMPONENT(LettingGo)

public:
    void OnDrag(PointerEventData& e) override {
        ScrollRect::OnDrag(e);
        if (e.position.x < 350) e.pointerDrag = nullptr;
    }
};
QLLBY_REGISTER_COMPONENT(LettingGo);

class ScrollRectTest : public UiTest {
protected:
    // A 200 x 200 view in the middle of the screen (pixels 300..500, 200..400) onto a content
    // `height` tall, hanging from the view's top edge.
    template <class S = ScrollRect>
    void Build(float height, ScrollRect::MovementType type) {
        Node* canvas = MakeCanvas()->node();
        Image* view = MakeImage("View", canvas, {0, 0}, {200, 200});
        view->node()->AddComponent<RectMask2D>();
        scroll = view->node()->AddComponent<S>();
        content = MakeRect("Content", view->node(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, height});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(type);
    }
    void Drag(std::initializer_list<float> ys) {
        Press({400, 300});
        for (float y : ys) MoveTo({400, y});
    }
    float Y() const { return content->anchoredPosition().y; }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    Build(600, ScrollRect::MovementType::Clamped);
    Drag({250, 200});  // pulling down past the top: nothing to show above
    EXPECT_NEAR(Y(), 0, 1e-3);
    MoveTo({400, 450});
    EXPECT_NEAR(Y(), 150, 1e-3);  // follows the finger from the press point
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.625f, 1e-4);
    MoveTo({400, 900});
    EXPECT_NEAR(Y(), 400, 1e-3);  // 600 tall in a 200 view: 400 to scroll
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    Release({400, 900});
    Step(120);
    EXPECT_NEAR(Y(), 400, 1e-3);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(Y(), 0, 1e-3);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    Build(600, ScrollRect::MovementType::Elastic);
    Drag({250, 200});
    // Pulled 100 px past the top, it gives way (1 - 1 / (100 · 0.55 / 200 + 1)) · 200 = 43.14 px.
    EXPECT_NEAR(Y(), -43.137f, 1e-2);
    Release({400, 200});
    float last = Y();
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_GE(Y(), last - 1e-4f);  // straight back, no overshoot
        last = Y();
    }
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ADragTakenAwayEndsTheScrollViewsDrag) {
    Build<LettingGo>(600, ScrollRect::MovementType::Elastic);
    Drag({250, 200});  // pulled past the top
    EXPECT_LT(Y(), -40);
    MoveTo({300, 200});  // leftwards out: the drag is let go while the finger stays down
    MoveTo({300, 150});
    const float held = Y();
    Step(60);
    EXPECT_NEAR(Y(), 0, 0.5f);  // springs back although the finger never lifted
    EXPECT_LT(held, -40);
    EXPECT_FALSE(scroll->isDragging());
    Release({300, 150});
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndDiesDown) {
    Build(20000, ScrollRect::MovementType::Elastic);
    std::vector<Vector2> values;
    scroll->onValueChanged().AddListener([&](Vector2 v) { values.push_back(v); });
    Drag({320, 340, 360});
    Release({400, 360});
    const float atRelease = Y();
    Step();
    EXPECT_GT(scroll->velocity().y, 300);  // catching up with 20 px per frame (1200 px/s)
    Step(30);
    const float later = Y();
    EXPECT_GT(later, atRelease + 100);
    Step(600);
    EXPECT_EQ(scroll->velocity().y, 0);
    const float rest = Y();
    Step(10);
    EXPECT_EQ(Y(), rest);
    ASSERT_FALSE(values.empty());
    EXPECT_LT(values.back().y, values.front().y);  // scrolling down the list lowers the position
    // Without inertia the content stops where the finger left it.
    scroll->SetInertia(false);
    Drag({320, 340, 360});
    Release({400, 360});
    const float stop = Y();
    Step(10);
    EXPECT_EQ(Y(), stop);
}

TEST_F(ScrollRectTest, DragsStartingOnItemsEndUpScrolling) {
    Build(600, ScrollRect::MovementType::Clamped);
    // A button in the list: the scroll view takes the drag, the button's press ends, no click.
    // Hung 100 below the content's top: centred on the screen while the content is at rest.
    RectTransform* rt = MakeRect("Button", content->node(), {.5f, 1}, {.5f, 1}, {.5f, .5f}, {0, -100}, {100, 100});
    Image* img = rt->node()->AddComponent<Image>();
    auto* button = img->node()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Press({400, 300});
    EXPECT_TRUE(button->isPointerDown());
    MoveTo({400, 305});
    MoveTo({400, 360});
    EXPECT_FALSE(button->isPointerDown());
    EXPECT_NEAR(Y(), 60, 1e-3);
    Release({400, 360});
    EXPECT_EQ(clicks, 0);
    Tap({400, 360});  // where the button is now
    EXPECT_EQ(clicks, 1);

    // An item that drags by itself hands the drag over at 5 px: the list scrolls from there.
    auto* item = img->node()->AddComponent<HandOver>();
    item->scroll = scroll;
    scroll->SetVerticalNormalizedPosition(1);
    Drag({303});
    EXPECT_TRUE(button->isPointerDown());
    EXPECT_NEAR(Y(), 0, 1e-3);
    MoveTo({400, 305});  // the hand-over step: the scroll view begins here
    EXPECT_NEAR(Y(), 0, 1e-3);
    MoveTo({400, 345});
    EXPECT_NEAR(Y(), 40, 1e-3);
    EXPECT_EQ(item->drags, 1);  // none after the hand-over
    Release({400, 345});
    EXPECT_EQ(clicks, 1);
}

}  // namespace

/*
 * Checks where layout groups put their children and how large they make them. Each test builds a
 * small tree, sets up a vertical, horizontal or grid group, runs a rebuild and compares the
 * children's edges with sums worked out from padding, spacing and cell sizes. Most tests force the
 * rebuild; the last one steps frames instead, to show when a rebuild happens by itself and when it
 * does not.
 */
#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/vertical_layout_group.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace ui_testing;

namespace {

class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas()->node();
    }
    // Left and top edge of a child, in its parent's rectangle space (the parent is centred).
    static Vector2 TopLeft(RectTransform* rt) {
        // The rectangle is relative to the child's own pivot, so the pivot's position in the
        // parent is added. For a 100 x 50 child with a centred pivot at (0, 155) that gives (-50,
        // 155 + 25) = (-50, 180).
        const Rect r = rt->rect();
        const Vector2 p = rt->node()->localPosition().xy();
        return {p.x + r.xMin(), p.y + r.yMax()};
    }
    static RectTransform* Child(Node* parent, const std::string& name, Vector2 size) {
        return MakeBox(name, parent, {0, 0}, size);
    }
    Node* canvas = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
    RectTransform* content = MakeBox("Content", canvas, {0, 0}, {200, 400});  // rect (-100, -200) to (100, 200)
    auto* group = content->node()->AddComponent<VerticalLayoutGroup>();
    // 10 left and right, 20 on top, nothing at the bottom.
    group->SetPadding(RectOffset{10, 10, 20, 0});
    group->SetSpacing(5);
    // With expansion off the children stay together as one block, which the alignment can then
    // move as a whole.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::UpperCenter);
    RectTransform* a = Child(content->node(), "A", {100, 50});
    RectTransform* hidden = Child(content->node(), "Hidden", {10, 10});
    // An inactive child takes neither room nor spacing; otherwise B would sit 10 + 5 lower.
    hidden->node()->SetActive(false);
    RectTransform* b = Child(content->node(), "B", {60, 30});
    RectTransform* free = Child(content->node(), "Free", {80, 40});
    free->node()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    free->SetAnchoredPosition({33, 44});

    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // The top edge is 200 - 20 = 180, and 100 wide around the middle starts at -50.
    ExpectNear(TopLeft(a), {-50, 180});
    ExpectNear(TopLeft(b), {-30, 125});  // 20 padding + 50 + 5 spacing below the top
    ExpectNear(a->sizeDelta(), {100, 50});
    ExpectNear(free->anchoredPosition(), {33, 44});  // not laid out

    group->SetChildAlignment(TextAnchor::LowerRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_NEAR(TopLeft(b).y - b->rect().height, -200, 1e-3);  // the block sits on the bottom edge
    EXPECT_NEAR(TopLeft(b).x + b->rect().width, 90, 1e-3);     // right padding 10

    // Controlling heights with every child flexible shares the room out.
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Of the height 400, 20 padding and 5 spacing are taken off, and the two children get (400 -
    // 25) / 2 = 187.5 each.
    EXPECT_NEAR(a->rect().height, 187.5f, 1e-3);
    EXPECT_NEAR(b->rect().height, 187.5f, 1e-3);
    EXPECT_NEAR(TopLeft(b).y, 200 - 20 - 187.5f - 5, 1e-3);
}

TEST_F(LayoutTest, HorizontalGroupUsesPreferredAndFlexibleSizes) {
    RectTransform* row = MakeBox("Row", canvas, {0, 0}, {300, 50});
    auto* group = row->node()->AddComponent<HorizontalLayoutGroup>();
    // The group sets the widths itself here, so the children can start at zero size.
    group->SetChildControlWidth(true);
    group->SetChildForceExpandWidth(false);
    group->SetSpacing(10);
    RectTransform* fixed = Child(row->node(), "Fixed", {0, 0});
    fixed->node()->AddComponent<LayoutElement>()->SetPreferredWidth(60);
    RectTransform* grow = Child(row->node(), "Grow", {0, 0});
    auto* ge = grow->node()->AddComponent<LayoutElement>();
    ge->SetPreferredWidth(40);
    ge->SetFlexibleWidth(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(fixed->rect().width, 60, 1e-3);
    // The spare room is 300 - 10 - 60 - 40 = 190, and it goes to the one child with a flexible
    // width.
    EXPECT_NEAR(grow->rect().width, 230, 1e-3);  // 40 preferred + all 190 spare
    EXPECT_NEAR(TopLeft(grow).x, -150 + 70, 1e-3);
    // 60 + 10 + 40: flexible room is not part of what the row asks for.
    EXPECT_NEAR(group->preferredWidth(), 110, 1e-3);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    TextAnchor alignment;
    // Index of the cell that is checked, in the order the children were added.
    int child;
    Vector2 topLeft;  // in the 300 x 300 content, centred
};

TEST_F(LayoutTest, GridFillsCellsFromItsStartCorner) {
    RectTransform* content = MakeBox("Grid", canvas, {0, 0}, {300, 300});
    auto* grid = content->node()->AddComponent<GridLayoutGroup>();
    // With the spacing below, columns are 90 apart and rows 65.
    grid->SetCellSize({80, 60});
    grid->SetSpacing({10, 5});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    // Seven cells in three columns make three rows, the last with a single cell. Their own size of
    // 10 x 10 must give way to the cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(Child(content->node(), "C" + std::to_string(i), {10, 10}));
    using C = GridLayoutGroup::Corner;
    // Child 4 is in column 1, row 1: -150 + 90 = -60 and 150 - 65 = 85. From the lower right,
    // child 0 takes column 2, row 2: -150 + 180 = 30 and 150 - 130 = 20. The block is 260 x 190,
    // so centring it moves it in by 20 and down by 55.
    const GridCase cases[] = {
        {"first cell", C::UpperLeft, TextAnchor::UpperLeft, 0, {-150, 150}},
        {"second row", C::UpperLeft, TextAnchor::UpperLeft, 4, {-60, 85}},
        {"seventh starts the third row", C::UpperLeft, TextAnchor::UpperLeft, 6, {-150, 20}},
        {"from the lower right", C::LowerRight, TextAnchor::UpperLeft, 0, {30, 20}},
        {"block centred", C::UpperLeft, TextAnchor::MiddleCenter, 0, {-130, 95}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetStartCorner(c.corner);
        grid->SetChildAlignment(c.alignment);
        LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        ExpectNear(TopLeft(cells[static_cast<size_t>(c.child)]), c.topLeft);
        ExpectNear(cells[static_cast<size_t>(c.child)]->rect().size(), {80, 60});
    }
    // Flexible: as many columns as fit the width (3 of 90 in 300), the rows follow.
    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    grid->SetStartCorner(C::UpperLeft);
    grid->SetChildAlignment(TextAnchor::UpperLeft);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // A fourth column would need 4 * 80 + 3 * 10 = 350, so child 3 opens the second row.
    ExpectNear(TopLeft(cells[3]), {-150, 85});
    EXPECT_NEAR(grid->preferredHeight(), 3 * 60 + 2 * 5, 1e-3);
}

TEST_F(LayoutTest, FitterSizesContentToItsGroup) {
    // Anchored along the canvas's top edge with no extra width, so it is as wide as the canvas and
    // grows downwards from its pivot.
    RectTransform* content = MakeRect("Content", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* group = content->node()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding(RectOffset{0, 0, 10, 10});
    group->SetSpacing(4);
    content->node()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) Child(content->node(), "Item" + std::to_string(i), {100, 30});
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // The fitter reads the group's preferred height, 118 here, and replaces the zero height the
    // content began with.
    EXPECT_NEAR(content->rect().height, 10 + 30 * 3 + 4 * 2 + 10, 1e-3);
    EXPECT_NEAR(content->rect().width, 800, 1e-3);  // the horizontal fit is left alone
}

TEST_F(LayoutTest, RebuildsAtTheEndOfAFrameOnlyWhenSomethingChanged) {
    RectTransform* list = MakeBox("List", canvas, {0, 0}, {100, 300});
    auto* group = list->node()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child(list->node(), "A", {100, 50});
    RectTransform* b = Child(list->node(), "B", {100, 50});
    // The first step does the initial layout: the list's top is at 150, and A takes 50 of it.
    Step();
    EXPECT_NEAR(TopLeft(b).y, 100, 1e-3);

    // A slot shrinking to nothing: the next one moves up at the end of the frame, not before.
    a->SetSizeDelta({100, 0});
    EXPECT_NEAR(TopLeft(b).y, 100, 1e-3);
    Step();
    EXPECT_NEAR(TopLeft(b).y, 150, 1e-3);

    // Moving a laid-out child by hand sticks while nothing the layout depends on changes.
    b->SetAnchoredPosition(b->anchoredPosition() + Vector2{7, 0});
    // Several frames pass without a rebuild, so B stays 7 to the right of -50.
    Step(3);
    EXPECT_NEAR(TopLeft(b).x, -43, 1e-3);
    RectTransform* c = Child(list->node(), "C", {100, 20});
    Step();
    // Adding a child makes the group lay everything out again, which undoes the move made by hand.
    EXPECT_NEAR(TopLeft(b).x, -50, 1e-3);
    // A has no height left and B takes 50, so C starts at 150 - 50 = 100.
    EXPECT_NEAR(TopLeft(c).y, 100, 1e-3);
    group->SetSpacing(10);
    Step();
    EXPECT_NEAR(TopLeft(c).y, 80, 1e-3);  // 150 - 0 - 10 - 50 - 10
}

}  // namespace

#include "framework/containers/c_arrangeable.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// A row item: a UI rectangle that remembers its slot and slide state.
class RowItem : public Component, public IArrangeable {
    QLLBY_COMPONENT(RowItem)

public:
    int32_t ArrangeIndex() const override { return index; }
    void SetArrangeIndex(int32_t i) override { index = i; }
    bool IsArranging() const override { return arranging; }
    void SetIsArranging(bool a) override { arranging = a; }
    RectTransform* ArrangeTransform() const override { return RectTransform::Of(node()); }
    float DeltaArrange() const override { return delta; }
    void SetDeltaArrange(float d) override { delta = d; }

    Vector2 pos() const { return ArrangeTransform()->anchoredPosition(); }
    void SetX(float x) { ArrangeTransform()->SetAnchoredPosition({x, pos().y}); }

    int32_t index = 0;
    bool arranging = false;
    float delta = 0;
};

// Three items 100, 50 and 150 wide, laid edge to edge from x = 0 at height 20.
class ArrangeableTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        Node* row = Node::Create("Row");
        row->AddComponent<RectTransform>();
        const float widths[] = {100, 50, 150};
        float left = 0;
        for (int i = 0; i < 3; ++i) {
            Node* n = Node::Create("Item" + std::to_string(i), row);
            auto* rt = n->AddComponent<RectTransform>();
            rt->SetSizeDelta({widths[i], 40});
            rt->SetAnchoredPosition({left + widths[i] / 2, 20});
            left += widths[i];
            auto* item = n->AddComponent<RowItem>();
            item->index = i;
            items.push_back(item);
        }
    }
    std::vector<IArrangeable*> Units() const { return {items.begin(), items.end()}; }
    std::vector<RowItem*> items;
};

TEST_F(ArrangeableTest, SlotsSitEdgeToEdgeFromTheFirstItemsLeftEdge) {
    CArrangeable row(Units());
    EXPECT_EQ(row.anchorPos(), Vector2(0, 20));
    struct Case {
        int idx;
        float x;
    };
    // An index past the row measures every unit and no half width.
    for (const Case c : {Case{0, 50}, Case{1, 125}, Case{2, 225}, Case{3, 300}, Case{-1, 0}}) {
        SCOPED_TRACE(c.idx);
        EXPECT_EQ(row.GetToPos(c.idx), Vector2(c.x, 20));
    }
}

TEST_F(ArrangeableTest, ADraggedItemSwapsSlotsWithTheNeighbourItPasses) {
    struct Case {
        int moved;
        float x;
        std::vector<int> indexes;  // of items 0, 1, 2 afterwards
        int sliding;               // the neighbour set sliding, or -1
    };
    const std::vector<Case> cases = {
        {0, 126, {1, 0, 2}, 1},   // right past the middle item
        {0, 124, {0, 1, 2}, -1},  // not yet past it
        {2, 124, {0, 2, 1}, 1},   // left past the middle item
        {1, 49, {1, 0, 2}, 0},    // left past the first
        {1, 226, {0, 2, 1}, 2},   // right past the last
        {1, 125, {0, 1, 2}, -1},  // level with its own slot: passes nobody
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.moved << " at " << c.x);
        for (int i = 0; i < 3; ++i) {
            items[i]->index = i;
            items[i]->arranging = false;
        }
        const float home = items[c.moved]->pos().x;
        CArrangeable row(Units());
        items[c.moved]->SetX(c.x);
        row.OnArrangeStart(items[c.moved]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->index, c.indexes[i]) << "item " << i;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->arranging, i == c.sliding) << "item " << i;
        // The row is kept in slot order.
        const std::vector<IArrangeable*> sorted = row.units();
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(sorted[slot]->ArrangeIndex(), slot);
        items[c.moved]->SetX(home);
    }
}

TEST_F(ArrangeableTest, ANeighbourAlreadySlidingIsNotPassed) {
    CArrangeable row(Units());
    items[1]->arranging = true;
    items[0]->SetX(200);
    row.OnArrangeStart(items[0]);
    EXPECT_EQ(items[0]->index, 0);
    EXPECT_EQ(items[1]->index, 1);
}

TEST_F(ArrangeableTest, ReleasedItemsSlideHomeClosingAGrowingShareOfTheGap) {
    CArrangeable row(Units());
    items[0]->SetX(130);  // dragged past the middle item
    row.OnArrangeStart(items[0]);
    row.OnArrangeEnd(items[0]);
    ASSERT_TRUE(items[0]->arranging);
    // Item 0 now owns slot 1, whose centre is the first width (now the 50 item) plus half its own.
    const float to = row.GetToPos(1).x;
    EXPECT_EQ(to, 100.0f);

    // dt 0.125: the progress goes 0.25, 0.5, 0.75 (moving that share of what is left), then 1
    // ends the slide without a further move.
    float x = 130;
    for (float share : {0.25f, 0.5f, 0.75f}) {
        row.UpdateArrangeable(0.125f);
        x += (to - x) * share;
        EXPECT_NEAR(items[0]->pos().x, x, 1e-3f);
        EXPECT_TRUE(items[0]->arranging);
    }
    row.UpdateArrangeable(0.125f);
    EXPECT_NEAR(items[0]->pos().x, x, 1e-3f);
    EXPECT_FALSE(items[0]->arranging);
    EXPECT_EQ(items[0]->delta, 0.0f);
    EXPECT_EQ(items[0]->pos().y, 20.0f);
    // Items not sliding stay put.
    EXPECT_EQ(items[2]->pos().x, 225.0f);
}

TEST_F(ArrangeableTest, AnEmptyRowAndAGoneItemAreHarmless) {
    CArrangeable empty({});
    EXPECT_EQ(empty.anchorPos(), Vector2(0, 0));
    EXPECT_EQ(empty.GetToPos(0), Vector2(0, 0));
    empty.UpdateArrangeable(0.1f);
    empty.OnArrangeStart(nullptr);
    empty.OnArrangeEnd(nullptr);
    EXPECT_TRUE(empty.units().empty());

    CArrangeable row(Units());
    Object::DestroyImmediate(items[1]->node());
    // The gone item takes no room; the dragged item passes the slot nobody answers for.
    EXPECT_EQ(row.GetToPos(2), Vector2(175, 20));
    items[0]->SetX(300);
    row.OnArrangeStart(items[0]);
    EXPECT_EQ(items[0]->index, 0);
    row.OnArrangeEnd(items[0]);
    row.UpdateArrangeable(0.125f);
    EXPECT_NEAR(items[0]->pos().x, 300 + (50 - 300) * 0.25f, 1e-3f);
}

}  // namespace

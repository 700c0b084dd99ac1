/*
 * Lays children out in a grid of equal cells. The two input passes turn the child count,
 * constraint, padding and spacing into size requests. The vertical pass then places both axes at
 * once, because a flexible grid's row count depends on the width settled earlier. In a flexible
 * grid the input pass and the placement each work out the cells per row from the current
 * rectangle, so their formulas must stay in step. Setters call Touch only when a value really
 * changes.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/data/component_registry.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void GridLayoutGroup::SetCellSize(Vector2 v) {
    if (v != cellSize_) {
        cellSize_ = v;
        Touch();
    }
}
void GridLayoutGroup::SetSpacing(Vector2 v) {
    if (v != spacing_) {
        spacing_ = v;
        Touch();
    }
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    if (c != corner_) {
        corner_ = c;
        Touch();
    }
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    if (a != axis_) {
        axis_ = a;
        Touch();
    }
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    if (c != constraint_) {
        constraint_ = c;
        Touch();
    }
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // The count is later a divisor and the wrap length of a row or column, so it is kept at 1 or
    // more.
    n = std::max(1, n);
    if (n != count_) {
        count_ = n;
        Touch();
    }
}

namespace {
// Integer division rounded up, so a partly filled last line still counts: 7 children at 3 per line
// give (7 + 2) / 3 = 3 lines. No children give 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(children_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, count_);
    } else {
        // A flexible grid can shrink to one column but asks for a roughly square block: 10
        // children have a root of about 3.16, so 4 columns are preferred.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(padding_.horizontal());
    // Each column is counted with one gap, then the gap after the last column is taken off: 3
    // columns of 100 with spacing 10 need 110 * 3 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(children_.size());
    int rows;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = CeilDiv(n, count_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = count_;
    } else {
        // Reads the width the rectangle has now, so the horizontal pass must have set it first.
        // Without a rectangle the width counts as 0 and the grid falls back to one cell per row.
        RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0.0f;
        // One gap is added to the room because n cells need only n - 1 gaps: a width of 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps float rounding from
        // losing a cell that fits exactly.
        const int perRow = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        rows = CeilDiv(n, perRow);
    }
    const float h = static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetLayoutInputForAxis(h, h, -1, 1);
}

// Both axes are placed in the vertical pass, once the width is known.
void GridLayoutGroup::SetLayoutHorizontal() {}

void GridLayoutGroup::SetLayoutVertical() { SetCells(); }

void GridLayoutGroup::SetCells() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const int n = static_cast<int>(children_.size());
    const Rect r = rt->rect();
    int countX = 1, countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = count_;
        // With no more children than columns, one row is enough and countY stays 1.
        if (n > countX) countY = CeilDiv(n, countX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = count_;
        if (n > countY) countX = CeilDiv(n, countY);
    } else {
        auto fit = [](float space, float pad, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
        };
        countX = fit(r.width, static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
        countY = fit(r.height, static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
    }
    // Relies on the numeric order of Corner: odd values are the right-hand corners, and values of
    // 2 and up are the lower ones. LowerRight is 3, which gives 1 for both.
    const int cornerX = static_cast<int>(corner_) % 2;
    const int cornerY = static_cast<int>(corner_) / 2;
    int perMain, actualX, actualY;
    if (axis_ == Axis::Horizontal) {
        // perMain is how many cells are filled before wrapping. The actual counts are cut down to
        // the cells in use, so alignment works on the visible block: 5 children with room for 4 by
        // 3 cells use 4 columns and 2 rows.
        perMain = countX;
        actualX = std::clamp(countX, 1, std::max(1, n));
        actualY = std::clamp(countY, 1, std::max(1, CeilDiv(n, perMain)));
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, std::max(1, n));
        actualX = std::clamp(countX, 1, std::max(1, CeilDiv(n, perMain)));
    }
    // Size of the block alone, with gaps between cells only and no padding.
    const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (axis_ == Axis::Horizontal) {
            x = i % perMain;
            y = i / perMain;
        } else {
            x = i / perMain;
            y = i % perMain;
        }
        // Mirrors the index for a right-hand start: with 3 columns, child 0 goes to column 2 and
        // child 2 to column 0. The next line does the same for rows.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = children_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
    }
}

void GridLayoutGroup::Describe(Fields& f) {
    LayoutGroup::Describe(f);
    f.Field("cellSize", cellSize_);
    f.Field("spacing", spacing_);
    f.Field("startCorner", corner_);
    f.Field("startAxis", axis_);
    f.Field("constraint", constraint_);
    f.Field("constraintCount", count_);
    // Reading writes the field directly and bypasses SetConstraintCount, so the lower bound is
    // applied again here. A count of 0 would make SetCells divide by zero.
    if (f.reading()) count_ = std::max(1, count_);
}

QLLBY_REGISTER_COMPONENT(GridLayoutGroup);

}  // namespace platform

#pragma once
#include "platform/ui/layout_group.h"

namespace platform {

// Children in equal cells, filled row by row (or column by column) from the start corner. The
// number of columns (or rows) is fixed by the constraint, or else as many as fit the width.
// Cells keep cellSize; the block of cells sits in the rectangle by the child alignment.
class GridLayoutGroup : public LayoutGroup {
    QLLBY_COMPONENT(GridLayoutGroup)

public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 v);
    Corner startCorner() const { return corner_; }
    void SetStartCorner(Corner c);
    Axis startAxis() const { return axis_; }
    void SetStartAxis(Axis a);
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c);
    int constraintCount() const { return count_; }
    // At least 1.
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void Describe(Fields& f) override;

private:
    void SetCells();

    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Corner corner_ = Corner::UpperLeft;
    Axis axis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int count_ = 2;
};

}  // namespace platform

QLLBY_ENUM_NAMES(platform::GridLayoutGroup::Corner, {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2},
                 {"LowerRight", 3});
QLLBY_ENUM_NAMES(platform::GridLayoutGroup::Axis, {"Horizontal", 0}, {"Vertical", 1});
QLLBY_ENUM_NAMES(platform::GridLayoutGroup::Constraint, {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2});

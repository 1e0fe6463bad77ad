#pragma once
// Places the active children in a grid of equal cells (each child is sized to cellSize), filled from
// startCorner along startAxis: Horizontal fills a row before the next, Vertical a column. The number
// of columns is fixed, or follows from a fixed number of rows, or (Flexible) is as many as fit in
// the width. The block of cells is aligned in the padded rectangle by childAlignment.
#include "platform/LayoutGroup.h"

namespace ww {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows that `count` children take with the current settings and width.
    void GridShape(int count, int& columns, int& rows) const;

protected:
    Vec2 ContentSize(const std::vector<Node*>& children) const override;
    void Arrange(const std::vector<Node*>& children, ww::Rect inner) override;
};

} // namespace ww

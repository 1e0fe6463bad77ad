/*
 * Works out a grid of equal cells and puts each child in one. ContentSize and Arrange both take
 * their columns and rows from GridShape, so the size reported and the cells filled follow the same
 * rules. Arrange aligns the whole block first, then turns each child's index into a cell.
 */
#include "platform/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"

namespace ww {

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    int n = std::max(count, 1);
    int fixed = std::max(constraintCount, 1);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = fixed;
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
        break;
    case Constraint::FixedRowCount:
        rows = fixed;
        columns = (n + rows - 1) / rows;
        break;
    case Constraint::Flexible: {
        float inner = Rect().Size().x - padding.left - padding.right;
        float step = cellSize.x + spacing.x;
        // A row has one gap fewer than cells, so one spacing is added before dividing: width 320,
        // cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps float rounding from
        // losing a column that fits exactly.
        columns =
            step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step))) : 1;
        columns = std::min(columns, n);
        rows = (n + columns - 1) / columns;
        break;
    }
    }
    // A partly filled grid is only as wide (or tall) as the cells it uses.
    if (startAxis == Axis::Horizontal)
        columns = std::min(columns, n);
    else
        rows = std::min(rows, n);
}

Vec2 GridLayoutGroup::ContentSize(const std::vector<Node*>& children) const {
    int columns = 0, rows = 0;
    GridShape(static_cast<int>(children.size()), columns, rows);
    // GridShape counts no children as one, so the shape is zeroed here and only the padding
    // remains.
    if (children.empty())
        columns = rows = 0;
    auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.f; };
    return {span(columns, cellSize.x, spacing.x) + padding.left + padding.right,
            span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(const std::vector<Node*>& children, ww::Rect inner) {
    if (children.empty())
        return;
    int columns = 0, rows = 0;
    GridShape(static_cast<int>(children.size()), columns, rows);
    float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float left = inner.x + (inner.w - blockW) * AlignX();
    float top = inner.YMax() - (inner.h - blockH) * AlignY();
    bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (std::size_t i = 0; i < children.size(); ++i) {
        int index = static_cast<int>(i);
        // With 3 columns, index 4 lands in column 1, row 1; filling vertically with 2 rows, it
        // lands in column 2, row 0.
        int x = startAxis == Axis::Horizontal ? index % columns : index / rows;
        int y = startAxis == Axis::Horizontal ? index / columns : index % rows;
        if (flipX)
            x = columns - 1 - x;
        if (flipY)
            y = rows - 1 - y;
        ww::Rect r{left + x * (cellSize.x + spacing.x), top - y * (cellSize.y + spacing.y) - cellSize.y,
                   cellSize.x, cellSize.y};
        Place(*children[i], r, true, true, {1, 1});
    }
}

} // namespace ww

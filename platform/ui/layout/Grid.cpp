/*
 * Turns each child's index into a column and a row of equal cells. Cells and Needed take their
 * column count from the same rule, so measuring and arranging agree for the same width.
 */
#include "platform/ui/layout/Grid.h"

namespace Platform::Ui {

void Grid::Describe(FieldTable<Grid>& table) {
    table.Base<LayoutGroup>()
        .Field("CellSize", &Grid::CellSize)
        .Field("Spacing", &Grid::Spacing)
        .Field("Columns", &Grid::Columns);
}

std::vector<Rect> Grid::Cells(const Items& items, Vector2 room) const {
    const int count = std::ssize(items);
    const int columns = ColumnsFor(count, room.x);
    std::vector<Rect> cells;
    for (int i = 0; i < count; ++i) {
        // Rows run downwards, so y is negative: with two columns, cells of 100 and gaps of 10,
        // item 3 lands at (110, -110).
        const Vector2 corner = Vector2(i % columns, -(i / columns)) * (CellSize + Spacing);
        cells.push_back({corner.x, corner.y, CellSize.x, CellSize.y});
    }
    return cells;
}

Vector2 Grid::Needed(const Items& items, float availableWidth) const {
    if (items.empty()) {
        return {};
    }
    const int count = std::ssize(items);
    const int columns = ColumnsFor(count, availableWidth);
    // Five items in two columns need (5 + 1) / 2 = 3 rows. The last column and row have no gap
    // after them.
    return Vector2(columns, (count + columns - 1) / columns) * (CellSize + Spacing) - Spacing;
}

int Grid::ColumnsFor(int count, float width) const {
    // A grid fitted to its cells must not lose a column to rounding.
    constexpr float Slack = 0.01f;
    // The added Spacing.x stands for the gap that the last column lacks: a width of 210 gives
    // 220.01 / 110, so 2.
    const int fitting = FloorToInt((width + Spacing.x + Slack) / (CellSize.x + Spacing.x));
    return Clamp(Columns > 0 ? Columns : fitting, 1, count);
}

}  // namespace Platform::Ui

/*
 * Measures the items, shares what is left along the axis among those that stretch, and sets the
 * cells end to end. Cells and Needed both go through MeasureItems and Total, so at one width they
 * work from the same sizes.
 */
#include "platform/ui/layout/Stack.h"

#include <algorithm>

namespace Platform::Ui {

void Stack::Describe(FieldTable<Stack>& table) {
    table.Base<LayoutGroup>().Field("Spacing", &Stack::Spacing);
}

std::vector<Rect> Stack::Cells(const Items& items, Vector2 room) const {
    const std::vector<Vector2> sizes = MeasureItems(items, room.x);
    const auto stretches = [&](const RectTransform* item) { return item->Stretches(m_axis); };
    const float spare = room[m_axis] - Total(sizes)[m_axis];
    const auto sharers = std::ranges::count_if(items, stretches);

    std::vector<Rect> cells;
    float reached = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // In a row 300 wide with a spacing of 10, an item of 80 and two stretching ones of 0 leave
        // 200 spare, so each of the two grows by 100. A negative spare shrinks them instead, down
        // to 0.
        const float share = stretches(items[i]) ? spare / sharers : 0;
        const float length = std::max(0.0f, sizes[i][m_axis] + share);
        cells.push_back(m_axis == 0 ? Rect{reached, 0, length, room.y}
                                    : Rect{0, -reached - length, room.x, length});
        reached += length + Spacing;
    }
    return cells;
}

Vector2 Stack::Needed(const Items& items, float availableWidth) const {
    return Total(MeasureItems(items, availableWidth));
}

std::vector<Vector2> Stack::MeasureItems(const Items& items, float availableWidth) const {
    std::vector<Vector2> sizes(items.size());
    // In a row, text without a width wraps in what the others leave, so it is measured last.
    for (const bool stretching : {false, true}) {
        // In the first pass the sizes are still zero, so a row takes only its spacing off; the
        // second pass also takes off what the first measured.
        const float width = availableWidth - (m_axis == 0 ? Total(sizes).x : 0);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]->Stretches(m_axis) == stretching) {
                sizes[i] = items[i]->Measure(width);
            }
        }
    }
    return sizes;
}

Vector2 Stack::Total(const std::vector<Vector2>& sizes) const {
    const int across = 1 - m_axis;
    Vector2 total;
    for (const Vector2& size : sizes) {
        total[m_axis] += size[m_axis] + (&size == sizes.data() ? 0 : Spacing);
        total[across] = std::max(total[across], size[across]);
    }
    return total;
}

}  // namespace Platform::Ui

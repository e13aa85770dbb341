#pragma once

#include "platform/ui/layout/LayoutGroup.h"

namespace Platform::Ui {

/// Puts the children one after another. Each gets the room that it asks for, and those without a
/// size share what is left over. Across the stack every cell is as wide as the stack.
class Stack : public LayoutGroup {
public:
    static void Describe(FieldTable<Stack>& table);

    float Spacing = 0;

protected:
    /// 0 runs to the right and 1 runs down.
    explicit Stack(int axis) : m_axis(axis) {}

    std::vector<Rect> Cells(const Items& items, Vector2 room) const override;
    Vector2 Needed(const Items& items, float availableWidth) const override;

private:
    std::vector<Vector2> MeasureItems(const Items& items, float availableWidth) const;
    Vector2 Total(const std::vector<Vector2>& sizes) const;

    int m_axis;
};

class Row : public Stack {
public:
    Row() : Stack(0) {}
};

class Column : public Stack {
public:
    Column() : Stack(1) {}
};

}  // namespace Platform::Ui

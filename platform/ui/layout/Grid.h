#pragma once

#include "platform/ui/layout/LayoutGroup.h"

namespace Platform::Ui {

/// Puts the children in cells of one size, row after row from the top left.
class Grid : public LayoutGroup {
public:
    static void Describe(FieldTable<Grid>& table);

    Vector2 CellSize{100};
    Vector2 Spacing;

    /// 0 for as many as fit.
    int Columns = 0;

protected:
    std::vector<Rect> Cells(const Items& items, Vector2 room) const override;
    Vector2 Needed(const Items& items, float availableWidth) const override;

private:
    int ColumnsFor(int count, float width) const;
};

}  // namespace Platform::Ui

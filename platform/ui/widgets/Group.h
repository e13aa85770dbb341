#pragma once

#include "platform/ui/Widget.h"

namespace Platform::Ui {

/// Settings for its object and everything below it.
class Group : public Widget {
public:
    static void Describe(FieldTable<Group>& table);

    void Affect(DrawState& state) const override;

    float Alpha = 1;

    /// Lets the pointer through to whatever lies behind, as for bars that float over units.
    bool ClickThrough = false;

    /// Hides what sticks out of the rectangle.
    bool Clip = false;
};

}  // namespace Platform::Ui

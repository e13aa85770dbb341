#pragma once

#include <vector>

#include "platform/ui/RectTransform.h"

namespace Platform::Ui {

/// Gives each active child a cell, which the child treats as its parent's rectangle.
class LayoutGroup : public Component, public Measurable {
public:
    static void Describe(FieldTable<LayoutGroup>& table);

    Vector2 Measure(float availableWidth) final;
    void Arrange();

    Edges Padding;

    /// Where the cells go when they leave room over.
    Alignment Align = Alignment::TopLeft;

protected:
    using Items = std::vector<RectTransform*>;

    void OnEnable() override;

    /// The cells, in any space with y up.
    virtual std::vector<Rect> Cells(const Items& items, Vector2 room) const = 0;

    /// What the cells need at the least.
    virtual Vector2 Needed(const Items& items, float availableWidth) const = 0;

private:
    Items CollectItems() const;
};

/// Brings the rectangles of an object and its active descendants up to date.
void LayOutTree(const Transform& root);

/// The same, but only where something may have changed since then: everywhere else, that would
/// leave every rectangle as it is. Groups, and sizes fitted to content, are looked at every time.
void LayOutChanges(const Transform& root);

}  // namespace Platform::Ui

#pragma once

#include "platform/ui/Widget.h"
#include "platform/ui/events/Listeners.h"

namespace Platform::Ui {

/// A window on a child that is bigger than it. Dragging and the wheel move the child, which glides
/// on after a flick and never leaves the window uncovered.
class ScrollView : public Widget, public DragListener {
public:
    static void Describe(FieldTable<ScrollView>& table);

    /// Moves the content by that many canvas units, as far as it can go.
    void ScrollBy(Vector2 distance);

    void Affect(DrawState& state) const override { state.ClipTo(GetRect().LocalRect()); }
    void DrawOverChildren(ShapeList& list) override;
    bool StopsPointer() const override { return true; }

    void OnDrag(const Pointer& pointer) override;
    void OnDragEnd() override { m_dragging = false; }
    void OnWheel(Vector2 notches) override;

    /// The first child unless set.
    Handle<RectTransform> Content;

    bool Horizontal = false;
    bool Vertical = true;

    /// Of the thin bar that shows which part is in view.
    Color BarColor{1, 1, 1, 0.35f};

protected:
    void OnUpdate() override;
    void OnDisable() override { m_dragging = false; }

private:
    RectTransform* FindContent() const;
    bool Scrolls(int axis) const { return axis == 0 ? Horizontal : Vertical; }

    /// In canvas units a second.
    Vector2 m_velocity;
    bool m_dragging = false;
};

}  // namespace Platform::Ui

#pragma once

#include <functional>

#include "platform/ui/RectTransform.h"
#include "platform/ui/draw/DrawState.h"

namespace Platform::Ui {

class ShapeList;

/// A component that shows, hides or shades something in its object's rectangle. An object may
/// carry several; they are drawn in the order in which they were added, and its children over them.
class Widget : public Component {
public:
    static void Describe(FieldTable<Widget>& table);

    RectTransform& GetRect() const;

    /// Changes what this object and all below it are drawn and hit with.
    virtual void Affect(DrawState& /*state*/) const {}

    /// Draws in the object's own space, before and after its children.
    virtual void Draw(ShapeList& /*list*/) {}
    virtual void DrawOverChildren(ShapeList& /*list*/) {}

    /// Whether a pointer in its rectangle stops here.
    virtual bool StopsPointer() const { return false; }

private:
    mutable Handle<RectTransform> m_rect;
};

using WidgetVisitor = std::function<void(Widget&, const DrawState&)>;

/// Visits the enabled widgets of an active tree, back to front. The visitors must not change it.
void WalkWidgets(const Transform& root, DrawState state, const WidgetVisitor& beforeChildren,
                 const WidgetVisitor& afterChildren = {});

}  // namespace Platform::Ui

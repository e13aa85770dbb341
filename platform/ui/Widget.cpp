#include "platform/ui/Widget.h"

namespace Platform::Ui {

void Widget::Describe(FieldTable<Widget>& table) {
    table.Requires<RectTransform>()
        .Property("Rect", [](Widget& self) { return &self.GetRect(); })
        .NotCopied();
}

RectTransform& Widget::GetRect() const {
    if (!m_rect) {
        m_rect = GetComponent<RectTransform>();
    }
    return *m_rect;
}

void WalkWidgets(const Transform& root, DrawState state, const WidgetVisitor& beforeChildren,
                 const WidgetVisitor& afterChildren) {
    if (!root.Owner().ActiveSelf()) {
        return;
    }
    std::vector<Widget*> widgets = root.Owner().GetComponents<Widget>();
    std::erase_if(widgets, [](const Widget* widget) { return !widget->IsActiveAndEnabled(); });
    state.Place = Placement::Of(root.LocalToWorld());
    for (const Widget* widget : widgets) {
        widget->Affect(state);
    }
    for (Widget* widget : widgets) {
        beforeChildren(*widget, state);
    }
    for (const Transform* child : root.Children()) {
        WalkWidgets(*child, state, beforeChildren, afterChildren);
    }
    if (afterChildren) {
        for (Widget* widget : widgets) {
            afterChildren(*widget, state);
        }
    }
}

}  // namespace Platform::Ui

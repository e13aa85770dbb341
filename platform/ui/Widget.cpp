#include "platform/ui/Widget.h"

#include <vector>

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
    // One list for the whole walk, so that a frame's walks allocate nothing: each object's widgets
    // lie above those of the objects around it, and are taken off when it is done.
    static std::vector<Widget*> running;
    const size_t first = running.size();
    const struct Trim {
        size_t To;
        ~Trim() { running.resize(To); }
    } trim{first};
    for (const auto& component : root.Owner().Components()) {
        if (component->IsActiveAndEnabled()) {
            if (auto* widget = dynamic_cast<Widget*>(component.get())) {
                running.push_back(widget);
            }
        }
    }
    const size_t end = running.size();
    state.Place = Placement::Of(root.LocalToWorld());
    for (size_t i = first; i < end; ++i) {
        running[i]->Affect(state);
    }
    for (size_t i = first; i < end; ++i) {
        beforeChildren(*running[i], state);
    }
    for (const Transform* child : root.Children()) {
        WalkWidgets(*child, state, beforeChildren, afterChildren);
    }
    if (afterChildren) {
        for (size_t i = first; i < end; ++i) {
            afterChildren(*running[i], state);
        }
    }
}

}  // namespace Platform::Ui

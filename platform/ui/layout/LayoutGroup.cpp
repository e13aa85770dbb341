#include "platform/ui/layout/LayoutGroup.h"

#include "platform/core/Prefetch.h"

namespace Platform::Ui {

void LayoutGroup::Describe(FieldTable<LayoutGroup>& table) {
    table.Requires<RectTransform>()
        .Field("Padding", &LayoutGroup::Padding)
        .Field("Align", &LayoutGroup::Align);
}

Vector2 LayoutGroup::Measure(float availableWidth) {
    return Needed(CollectItems(), availableWidth - Padding.Total().x) + Padding.Total();
}

void LayoutGroup::Arrange() {
    const Items items = CollectItems();
    if (items.empty()) {
        return;
    }
    const Rect room = Padding.Inset(GetComponent<RectTransform>()->LocalRect());
    const std::vector<Rect> cells = Cells(items, room.Size());
    Vector2 min = cells.front().Min();
    Vector2 max = min;
    for (const Rect& cell : cells) {
        min = glm::min(min, cell.Min());
        max = glm::max(max, cell.Max());
    }
    const Vector2 shift = room.Min() + (room.Size() - (max - min)) * FractionOf(Align) - min;
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->SetCell(
            {cells[i].x + shift.x, cells[i].y + shift.y, cells[i].width, cells[i].height});
    }
}

void LayoutGroup::OnEnable() {
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->MarkStale();
    }
}

LayoutGroup::Items LayoutGroup::CollectItems() const {
    Items items;
    for (const Transform* child : GetTransform().Children()) {
        RectTransform* rect = RectTransform::Of(*child);
        if (rect && !rect->IgnoreLayout && child->Owner().ActiveSelf()) {
            items.push_back(rect);
        }
    }
    return items;
}

void LayOutTree(const Transform& root) {
    RectTransform* rect = RectTransform::Of(root);
    if (rect) {
        rect->Refresh();
    }
    LayoutGroup* group = rect ? rect->Group() : root.GetComponent<LayoutGroup>();
    if (group && group->Enabled()) {
        group->Arrange();
    }
    for (const Transform* child : root.Children()) {
        if (child->Owner().ActiveSelf()) {
            LayOutTree(*child);
        }
    }
}

void LayOutChanges(const Transform& root) {
    // A long list of children, as of a layer of health bars, has each child's transform,
    // rectangle and object apart on the heap, and nearly all of them are only looked at. Far
    // ahead the transform is asked for, nearer the rectangle that it leads to, and nearest the
    // object of a child that will be walked into. Inlined by force, or else the compiler, which
    // sees it change nothing, drops its calls.
    constexpr size_t Ahead = 4;
    const auto askAhead =
        [](const std::vector<Transform*>& children, size_t next) __attribute__((always_inline)) {
        if (const size_t far = next + 3 * Ahead; far < children.size()) {
            Prefetch(children[far]);
        }
        if (const size_t nearer = next + 2 * Ahead; nearer < children.size()) {
            Prefetch<2>(children[nearer]->MoveListener());
        }
        if (const size_t nearest = next + Ahead; nearest < children.size()) {
            const Transform& child = *children[nearest];
            const RectTransform* rect = RectTransform::Of(child);
            if (!rect || rect->m_stale || rect->m_staleBelow) {
                Prefetch<2>(&child.Owner());
            }
        }
    };
    // Whether the next pass must come here again: a group, and a size that fits its content, read
    // what may change without a word.
    const auto visit = [&askAhead](const auto& self, const Transform& node, bool always) -> bool {
        RectTransform* rect = RectTransform::Of(node);
        LayoutGroup* group = rect ? rect->Group() : node.GetComponent<LayoutGroup>();
        bool again = group || (rect && (rect->m_fitWidth || rect->m_fitHeight));
        if (rect && (always || rect->m_stale)) {
            // Cleared first: what moves it while it is refreshed has it looked at once more.
            rect->m_stale = false;
            rect->Refresh();
        }
        if (group && group->Enabled()) {
            group->Arrange();
        }
        if (rect) {
            rect->m_stale |= again;
            if (!always && !std::exchange(rect->m_staleBelow, false)) {
                return again;
            }
        }
        bool below = false;
        const std::vector<Transform*>& children = node.Children();
        for (size_t next = 0; next < children.size(); ++next) {
            askAhead(children, next);
            const Transform* child = children[next];
            const RectTransform* inner = RectTransform::Of(*child);
            if (inner && !inner->m_stale && !inner->m_staleBelow) {
                continue;
            }
            // What waits in an inactive tree keeps the trail to it.
            below |= !child->Owner().ActiveSelf() || self(self, *child, false);
        }
        if (rect) {
            rect->m_staleBelow |= below;
        }
        return again || below;
    };
    visit(visit, root, true);
}

}  // namespace Platform::Ui

#include "platform/ui/layout/LayoutGroup.h"

#include <array>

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

namespace {

/// The indices of the next few active children of one object, from the one after the child being
/// walked on: for asking ahead for what the walk will read.
class ActiveChildrenAhead {
public:
    static constexpr size_t Count = 16;

    explicit ActiveChildrenAhead(const Transform& parent) : m_parent(parent) {
        size_t at = parent.NextActiveChild(0);
        for (size_t& slot : m_ahead) {
            at = parent.NextActiveChild(at + 1);
            slot = at;
        }
    }

    /// That many active children after the current one; up to Count.
    size_t operator[](size_t steps) const { return m_ahead[(m_first + steps - 1) % Count]; }

    void Advance() {
        const size_t last = m_ahead[(m_first + Count - 1) % Count];
        m_ahead[m_first] = m_parent.NextActiveChild(last + 1);
        m_first = (m_first + 1) % Count;
    }

private:
    const Transform& m_parent;
    std::array<size_t, Count> m_ahead{};
    size_t m_first = 0;
};

}  // namespace

void LayOutChanges(const Transform& root) {
    // A long list of children, as of a layer of health bars, has each child's transform,
    // rectangle and object apart on the heap, and many of them are only looked at. Far ahead the
    // transform is asked for, nearer the front of the rectangle that it leads to, and nearest,
    // for a child that will be walked into, its object and the rest of its rectangle. Inlined by
    // force, or else the compiler, which sees it change nothing, drops its calls.
    constexpr size_t Ahead = 4;
    static_assert(3 * Ahead <= ActiveChildrenAhead::Count);
    const auto askAhead = [](const std::vector<Transform*>& children,
                             const ActiveChildrenAhead& ahead) __attribute__((always_inline)) {
        if (const size_t far = ahead[3 * Ahead]; far < children.size()) {
            children[far]->AskAhead();
        }
        if (const size_t nearer = ahead[2 * Ahead]; nearer < children.size()) {
            Prefetch<2>(children[nearer]->MoveListener());
        }
        if (const size_t nearest = ahead[Ahead]; nearest < children.size()) {
            const Transform& child = *children[nearest];
            const RectTransform* rect = RectTransform::Of(child);
            if (!rect || rect->m_stale || rect->m_staleBelow) {
                child.Owner().AskAhead();
            }
            if (rect && rect->m_stale) {
                PrefetchWhole(*rect);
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
        // Only the active children are walked, so that a long list of pooled widgets costs only
        // what of it is in use. Any inactive child keeps the trail here, as something may wait in
        // its tree; that costs a look at the active ones, which the pooled widgets' moves bring
        // about anyway.
        bool below = false;
        const std::vector<Transform*>& children = node.Children();
        ActiveChildrenAhead ahead(node);
        size_t passed = 0;
        for (size_t next = node.NextActiveChild(0); next < children.size();
             next = node.NextActiveChild(next + 1), ahead.Advance()) {
            below |= next != passed;
            passed = next + 1;
            askAhead(children, ahead);
            const Transform* child = children[next];
            const RectTransform* inner = RectTransform::Of(*child);
            if (inner && !inner->m_stale && !inner->m_staleBelow) {
                continue;
            }
            below |= self(self, *child, false);
        }
        below |= passed != children.size();
        if (rect) {
            rect->m_staleBelow |= below;
        }
        return again || below;
    };
    visit(visit, root, true);
}

}  // namespace Platform::Ui

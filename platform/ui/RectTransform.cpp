/*
 * Places a rectangle inside its parent's rectangle, or inside a cell given by SetCell, and keeps
 * the transform in step. Most setters store a value and call Refresh, which works out frame, size
 * and anchor point, moves the transform if needed, and goes on to the children if its own
 * rectangle changed. Moves made directly on the transform are noticed by comparing its position
 * with m_placedAt, and count as part of the offset. Stale marks climb to the rectangles above, so
 * that a later layout can find what changed.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include "platform/ui/draw/Placement.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace Platform::Ui {

namespace {

/// Fractions, or the name of an Alignment.
Vector2 ReadPlace(const Value& value) {
    return value.Is(Value::Kind::Text) ? FractionOf(FromValue<Alignment>(value))
                                       : FromValue<Vector2>(value);
}

}  // namespace

void RectTransform::Describe(FieldTable<RectTransform>& table) {
    using Self = RectTransform;
    table.Property("Area", &Self::Area, &Self::SetArea)
        .Property("Margin", &Self::Margin, &Self::SetMargin)
        .Property(
            "Anchor", [](Self& self) { return ToValue(self.m_anchor); },
            [](Self& self, const Value& place) { self.SetAnchor(ReadPlace(place)); })
        .Property(
            "Pivot", [](Self& self) { return ToValue(self.m_pivot); },
            [](Self& self, const Value& place) {
                // Nil takes away the rectangle's own pivot instead of setting it to zero.
                self.m_pivot = place.IsNil() ? std::nullopt : std::optional(ReadPlace(place));
                self.Refresh();
            })
        .Property("Width", &Self::m_width, &Self::SetWidth)
        .Property("Height", &Self::m_height, &Self::SetHeight)
        .Property("Size", &Self::Size, &Self::SetSize)
        .NotCopied()
        .Property("FitWidth", &Self::FitWidth, &Self::SetFitWidth)
        .Property("FitHeight", &Self::FitHeight, &Self::SetFitHeight)
        .Field("IgnoreLayout", &Self::IgnoreLayout)
        .Property("Offset", &Self::Offset, &Self::SetOffset);
}

RectTransform* RectTransform::Of(const Transform& transform) {
    // Layout asks for it at every object that it walks, so the lookup is worth sparing. The first
    // rectangle to wake listens to the transform, which then need not even reach its object.
    Component* listener = transform.MoveListener();
    // The exact type is compared, which makes the static cast valid. A listener of another type
    // falls through to the slower lookups.
    if (listener && typeid(*listener) == typeid(RectTransform)) {
        return static_cast<RectTransform*>(listener);
    }
    // Widgets require it, so it nearly always comes right after the transform.
    const auto& components = transform.Owner().Components();
    if (components.size() > 1 && typeid(*components[1]) == typeid(RectTransform)) {
        return static_cast<RectTransform*>(components[1].get());
    }
    return transform.GetComponent<RectTransform>();
}

void RectTransform::SetArea(const Rect& area) {
    m_area = area;
    Refresh();
}

void RectTransform::SetMargin(const Edges& margin) {
    m_margin = margin;
    Refresh();
}

void RectTransform::SetAnchor(Vector2 anchor) {
    m_anchor = anchor;
    Refresh();
}

void RectTransform::SetPivot(Vector2 pivot) {
    m_pivot = pivot;
    Refresh();
}

// Includes any move made on the transform since it was last placed. If it was put at 105 with
// offset 5 and then moved to 115, the offset reads 15.
Vector2 RectTransform::Offset() const {
    return m_offset + Displacement();
}

void RectTransform::SetOffset(Vector2 offset) {
    // Brings the anchor point up to date first, since MoveTransform adds the new offset to it.
    // Refreshing also takes in outside moves, which the new offset then replaces.
    Refresh();
    m_offset = offset;
    MoveTransform();
    KeepStaleWhileUnsettled();
}

void RectTransform::SetFitWidth(bool fit) {
    m_fitWidth = fit;
    MarkStale();
}

void RectTransform::SetFitHeight(bool fit) {
    m_fitHeight = fit;
    MarkStale();
}

void RectTransform::SetSize(Vector2 size) {
    // Stored directly, so that both sides change in a single Refresh.
    m_width = size.x;
    SetHeight(size.y);
}

void RectTransform::SetWidth(std::optional<float> width) {
    m_width = width;
    Refresh();
}

void RectTransform::SetHeight(std::optional<float> height) {
    m_height = height;
    Refresh();
}

Rect RectTransform::ScreenRect() const {
    return Placement::Of(GetTransform().LocalToWorld()).Enclose(LocalRect());
}

// The result includes the margin, while content is measured without it. With 200 available and
// margins of 10 all round, content gets 180 of width; if it then needs 180 by 40, the result is
// 200 by 60. A fit flag overrides a fixed size on its axis, and content is not asked when both
// axes are fixed.
Vector2 RectTransform::Measure(float availableWidth) const {
    const float room = availableWidth - m_margin.Total().x;
    const bool hasWidth = m_width && !m_fitWidth;
    const bool hasHeight = m_height && !m_fitHeight;
    const Vector2 content =
        hasWidth && hasHeight ? Vector2() : ContentSize(hasWidth ? *m_width : room);
    return Vector2(hasWidth ? *m_width : content.x, hasHeight ? *m_height : content.y) +
           m_margin.Total();
}

bool RectTransform::Stretches(int axis) const {
    return axis == 0 ? !m_width && !m_fitWidth : !m_height && !m_fitHeight;
}

void RectTransform::SetCell(const Rect& cell) {
    if (m_cell != cell) {
        // A change of parent that has not been noticed yet makes Refresh drop the cell. Refreshing
        // first gets that over with, so the new cell is not lost.
        Refresh();
        m_cell = cell;
        Refresh();
    }
}

// Safe to call repeatedly: it recomputes everything from the stored settings and the current
// parent, and its recursion stops at children of a rectangle that did not change.
void RectTransform::Refresh() {
    const Transform* above = GetTransform().Parent();
    RectTransform* parent = above ? Of(*above) : nullptr;
    const bool hasNewParent = parent != m_parent.Get();
    if (hasNewParent) {
        m_parent = parent;
        // The cell was measured out in the old parent and means nothing in the new one.
        m_cell.reset();
    }

    const Rect frame = Frame();
    const Vector2 size = SizeIn(frame);
    // On an axis that stretches, the pivot takes the place of the anchor, so that the rectangle
    // covers its frame when the offset is zero. A frame from 0 to 200 with a pivot of 0.25 gives
    // an anchor point of 50.
    const Vector2 place(Stretches(0) ? Pivot().x : m_anchor.x,
                        Stretches(1) ? Pivot().y : m_anchor.y);
    const Vector2 anchorPoint = frame.Min() + frame.Size() * place;

    // Whoever moved the transform along with the change of parent meant it to stand just there.
    const bool staysPut = hasNewParent && Displacement() != Vector2(0);
    // Outside moves are folded into the offset here. They must be read before m_placedAt is
    // overwritten below, or they would be lost.
    m_offset = staysPut ? Vector2(GetTransform().LocalPosition()) - anchorPoint : Offset();
    // The exchange comes first in the condition so that the new anchor point is stored even when
    // the transform stays put.
    if (anchorPoint != std::exchange(m_anchorPoint, anchorPoint) && !staysPut) {
        MoveTransform();
    }
    m_placedAt = Vector2(GetTransform().LocalPosition());

    // LocalRect is compared after this, so the new size has to be in place by then.
    m_size = size;
    if (LocalRect() != std::exchange(m_rectOfChildren, LocalRect())) {
        for (const Transform* child : GetTransform().Children()) {
            if (RectTransform* rect = Of(*child)) {
                rect->Refresh();
            }
        }
    }
    KeepStaleWhileUnsettled();
}

void RectTransform::KeepStaleWhileUnsettled() {
    // Refreshing again changes nothing but the sign of a zero offset, which turns positive.
    const auto isNegativeZero = [](float value) { return value == 0 && std::signbit(value); };
    if (isNegativeZero(m_offset.x) || isNegativeZero(m_offset.y)) {
        MarkStale();
    }
}

LayoutGroup* RectTransform::Group() const {
    const uint32_t version = Owner().ComponentsVersion();
    // A null result is kept as well, so an object without a group is not searched again until its
    // components change.
    if (m_groupFoundAt != version) {
        m_group = GetComponent<LayoutGroup>();
        m_groupFoundAt = version;
    }
    return m_group;
}

void RectTransform::MarkStale() {
    m_stale = true;
    // Objects without a rectangle in between are walked through whenever the one above them is.
    for (const Transform* above = GetTransform().Parent(); above; above = above->Parent()) {
        if (RectTransform* rect = Of(*above)) {
            // A rectangle already marked has had those above it marked too, so the climb can end
            // here.
            if (std::exchange(rect->m_staleBelow, true)) {
                break;
            }
        }
    }
}

void RectTransform::MarkChildrenStale() const {
    for (const Transform* child : GetTransform().Children()) {
        if (RectTransform* rect = Of(*child)) {
            rect->MarkStale();
        }
    }
}

void RectTransform::OnWake() {
    // Only the first rectangle to wake becomes the listener, and an existing listener of any kind
    // is left in place.
    if (!GetTransform().MoveListener()) {
        GetTransform().SetMoveListener(this);
    }
}

void RectTransform::OnEnable() {
    Refresh();
    MarkStale();
    // It may be new, and stand between the children and the rectangle that they were in.
    MarkChildrenStale();
}

void RectTransform::OnDestroy() {
    if (GetTransform().MoveListener() == this) {
        GetTransform().SetMoveListener(nullptr);
    }
    MarkChildrenStale();
}

void RectTransform::OnParentChanged() {
    Refresh();
    MarkStale();
}

// A cell goes before the parent's rectangle, and with neither the frame starts from an empty one.
// The area picks a part by fractions, then the margin is taken off: in a parent from 0 to 200, an
// area from 0.5 to 1 with margins of 10 gives 110 to 190.
Rect RectTransform::Frame() const {
    const Rect whole = m_cell ? *m_cell : m_parent ? m_parent->LocalRect() : Rect();
    return m_margin.Inset(Rect::FromCorners(whole.Min() + whole.Size() * m_area.Min(),
                                            whole.Min() + whole.Size() * m_area.Max()));
}

Vector2 RectTransform::ContentSize(float availableWidth) const {
    auto* content = GetComponent<Measurable>();
    return content ? content->Measure(availableWidth) : Vector2();
}

Vector2 RectTransform::SizeIn(const Rect& frame) const {
    Vector2 size(m_width.value_or(frame.width), m_height.value_or(frame.height));
    // Until it wakes, the content may lack its fields and children.
    if ((m_fitWidth || m_fitHeight) && IsAwake()) {
        // A width of zero or less sets no limit, so content is measured as if it had endless room.
        const Vector2 content = ContentSize(size.x > 0 ? size.x : INFINITY);
        size = {m_fitWidth ? content.x : size.x, m_fitHeight ? content.y : size.y};
    }
    // Margins wider than the frame would otherwise leave a negative size.
    return glm::max(size, 0.0f);
}

Vector2 RectTransform::Displacement() const {
    return Vector2(GetTransform().LocalPosition()) - m_placedAt;
}

void RectTransform::MoveTransform() {
    // Recorded together with the move, so that Displacement afterwards counts only what others do
    // to the transform. The depth is left as it was.
    m_placedAt = m_anchorPoint + m_offset;
    GetTransform().SetLocalPosition({m_placedAt, GetTransform().LocalPosition().z});
}

}  // namespace Platform::Ui

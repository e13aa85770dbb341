#pragma once

#include <optional>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/UiValues.h"

namespace Platform::Ui {

class LayoutGroup;

/// The rectangle of a widget. It lies in a frame: the parent's rectangle, or the part of it that
/// `Area` and `Margin` leave. Along an axis without a size it fills that frame; along one with a
/// size, its pivot sits at the frame's anchor. Lengths are canvas units, with y up.
///
/// The object's transform stands at the pivot, and its world position is in screen pixels. Moving
/// the transform changes `Offset`, so tweens and `SetPosition(screenPoint)` work on any widget.
class RectTransform : public Component {
public:
    static void Describe(FieldTable<RectTransform>& table);

    /// The object's rectangle, or null: what GetComponent gives, found quicker.
    static RectTransform* Of(const Transform& transform);

    /// In fractions of the parent's rectangle; all of it by default.
    const Rect& Area() const { return m_area; }
    void SetArea(const Rect& area);

    const Edges& Margin() const { return m_margin; }
    void SetMargin(const Edges& margin);

    /// In fractions of the frame; its middle by default.
    void SetAnchor(Vector2 anchor);

    /// The point that it is placed, scaled and turned by, in fractions of its own size. The same
    /// as the anchor unless set.
    Vector2 Pivot() const { return m_pivot.value_or(m_anchor); }
    void SetPivot(Vector2 pivot);

    /// The anchored position: from the anchor to the pivot.
    Vector2 Offset() const;
    void SetOffset(Vector2 offset);

    /// The size that it has, whether set, filled or fitted, before any scaling. For an inactive
    /// object it may be out of date.
    Vector2 Size() const { return m_size; }
    void SetSize(Vector2 size);

    /// None fills the frame.
    void SetWidth(std::optional<float> width);
    void SetHeight(std::optional<float> height);

    /// In the object's own space.
    Rect LocalRect() const {
        return Rect::FromCorners(-Pivot() * m_size, (1.0f - Pivot()) * m_size);
    }

    /// The upright rectangle around it, in screen pixels.
    Rect ScreenRect() const;

    /// Whether it takes its size from the text or the layout group on the same object. Text wraps
    /// at the width that it would have had otherwise. A change shows at the next layout.
    bool FitWidth() const { return m_fitWidth; }
    bool FitHeight() const { return m_fitHeight; }
    void SetFitWidth(bool fit);
    void SetFitHeight(bool fit);

    /// Whether a layout group on the parent leaves it alone.
    bool IgnoreLayout = false;

    /// For layout groups: the room that it asks for, margins included, when `availableWidth` is to
    /// be had. Along an axis without a size that is what its content needs.
    Vector2 Measure(float availableWidth) const;

    /// For layout groups: whether it would fill more room than it asks for. 0 is x and 1 is y.
    bool Stretches(int axis) const;

    /// For layout groups: stands in for the parent's rectangle until the parent changes.
    void SetCell(const Rect& cell);

    /// Works out the size and place again.
    void Refresh();

    /// The object's layout group, enabled or not, or null.
    LayoutGroup* Group() const;

    /// Has the next layout look at it again, as after a change that it is not told of.
    void MarkStale();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnMoved() override { MarkStale(); }

private:
    friend void LayOutChanges(const Transform& root);

    void MarkChildrenStale() const;
    void KeepStaleWhileUnsettled();

    Rect Frame() const;
    Vector2 ContentSize(float availableWidth) const;
    Vector2 SizeIn(const Rect& frame) const;
    Vector2 Displacement() const;
    void MoveTransform();

    /// What the next layout must do here: refresh it, and look at the objects below. While either
    /// is set, so is the second on every rectangle above. First, beside the class's own pointer,
    /// which a layout that passes over many rectangles reads with them.
    bool m_stale = true;
    bool m_staleBelow = false;

    Rect m_area{0, 0, 1, 1};
    Edges m_margin;
    Vector2 m_anchor{0.5f};
    std::optional<Vector2> m_pivot;
    std::optional<float> m_width;
    std::optional<float> m_height;
    Vector2 m_offset;
    bool m_fitWidth = false;
    bool m_fitHeight = false;

    Handle<RectTransform> m_parent;
    std::optional<Rect> m_cell;
    Vector2 m_size;
    /// The rectangle that the children were last placed in.
    Rect m_rectOfChildren;
    /// Both in the parent's space: the anchor, and where the transform was last put.
    Vector2 m_anchorPoint;
    Vector2 m_placedAt;

    /// The group, as found when the object's components last changed.
    mutable LayoutGroup* m_group = nullptr;
    mutable uint32_t m_groupFoundAt = 0;
};

/// A component that knows how much room its content needs.
class Measurable {
public:
    virtual Vector2 Measure(float availableWidth) = 0;

protected:
    ~Measurable() = default;
};

}  // namespace Platform::Ui

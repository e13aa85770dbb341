/*
 * Shifts the content's offset within the window in answer to drags, the wheel and a glide that
 * carries on a drag's speed. All of these go through ScrollBy, which holds the content to the
 * window's edges. OnDrag measures the speed, and OnUpdate lets it die away once no drag is under
 * way. The bars are worked out from the same two rectangles when drawn.
 */
#include "platform/ui/widgets/ScrollView.h"

#include "platform/core/Time.h"
#include "platform/ui/draw/ShapeList.h"

namespace Platform::Ui {

namespace {

constexpr float UnitsPerNotch = 60;
constexpr float GlideSeconds = 0.3f;
constexpr float SlowestGlide = 5;
constexpr float BarWidth = 4;
constexpr float BarGap = 3;

/// In its parent's space.
Rect Extent(const RectTransform& rect) {
    const Vector2 position(rect.GetTransform().LocalPosition());
    return Rect::FromCorners(rect.LocalRect().Min() + position, rect.LocalRect().Max() + position);
}

}  // namespace

void ScrollView::Describe(FieldTable<ScrollView>& table) {
    table.Base<Widget>()
        .Field("Content", &ScrollView::Content)
        .Field("Horizontal", &ScrollView::Horizontal)
        .Field("Vertical", &ScrollView::Vertical)
        .Field("BarColor", &ScrollView::BarColor)
        .Method("ScrollBy", &ScrollView::ScrollBy);
}

void ScrollView::ScrollBy(Vector2 distance) {
    RectTransform* content = FindContent();
    if (!content) {
        return;
    }
    const Rect window = GetRect().LocalRect();
    const Rect extent = Extent(*content);
    // The range the content may still move. With a window from 0 to 100 and content from -150 to
    // 100, it is 0 to 150 vertically. Content that has come away from an edge makes the range
    // exclude 0, so even a zero distance pulls it back.
    const Vector2 least = window.Max() - extent.Max();
    const Vector2 most = window.Min() - extent.Min();
    Vector2 offset = content->Offset();
    for (const int axis : {0, 1}) {
        if (Scrolls(axis)) {
            const bool overflows = least[axis] < most[axis];
            // Content that fits goes back to offset 0 whatever the distance.
            offset[axis] =
                overflows ? offset[axis] + Clamp(distance[axis], least[axis], most[axis]) : 0;
        }
    }
    if (offset != content->Offset()) {
        content->SetOffset(offset);
    }
}

void ScrollView::DrawOverChildren(ShapeList& list) {
    const RectTransform* content = FindContent();
    if (!content) {
        return;
    }
    const Rect window = GetRect().LocalRect();
    const Rect extent = Extent(*content);
    const Rect track = Edges::All(BarGap).Inset(window);
    for (const int axis : {0, 1}) {
        // An overflow of up to one unit shows no bar.
        if (Scrolls(axis) && extent.Size()[axis] > window.Size()[axis] + 1) {
            const auto onTrack = [&](Vector2 point) {
                // Maps a point's place within the content to the same fraction of the track, so a
                // window showing a quarter of the content gets a bar a quarter as long.
                return track.Min()[axis] + track.Size()[axis] * InverseLerp(extent.Min()[axis],
                                                                            extent.Max()[axis],
                                                                            point[axis]);
            };
            // Starts as a small square in the bottom right corner; the lines below stretch it
            // along the scrolled axis, giving a bar at the right or at the bottom.
            Vector2 min(track.Max().x - BarWidth, track.y);
            Vector2 max = min + BarWidth;
            min[axis] = onTrack(window.Min());
            max[axis] = onTrack(window.Max());
            list.AddQuad(Rect::FromCorners(min, max), BarColor);
        }
    }
}

void ScrollView::OnDrag(const Pointer& pointer) {
    Placement place = Placement::Of(GetTransform().LocalToWorld());
    // The delta is a movement, not a point, so the object's position must not be subtracted from
    // it.
    place.Origin = {};
    const Vector2 distance = place.ToLocal(pointer.Delta).value_or(Vector2());
    ScrollBy(distance);
    m_dragging = true;
    // A frame of no length would divide by zero. From rest, a steady 100 units a second is taken
    // up as 50, 75, 87.5.
    if (const float seconds = Time::UnscaledDeltaTime(); seconds > 0) {
        // Pointers report unevenly, so one frame alone says little about the speed.
        m_velocity = Lerp(m_velocity, distance / seconds, 0.5f);
    }
}

void ScrollView::OnWheel(Vector2 notches) {
    m_velocity = {};
    // Without vertical scrolling, an ordinary wheel turn moves the content sideways.
    ScrollBy(UnitsPerNotch * (Vertical ? -notches : Vector2(notches.y - notches.x, 0)));
}

void ScrollView::OnUpdate() {
    // The drag already moves the content; gliding as well would move it twice.
    if (m_dragging) {
        return;
    }
    const float seconds = Time::UnscaledDeltaTime();
    // The exponential makes the slowing independent of the frame rate: about 37% of the speed is
    // left after 0.3 seconds. Below the threshold it drops to zero instead of creeping on.
    m_velocity *= Length(m_velocity) < SlowestGlide ? 0 : std::exp(-seconds / GlideSeconds);
    // Also at rest, since the content may have shrunk.
    ScrollBy(m_velocity * seconds);
}

RectTransform* ScrollView::FindContent() const {
    const auto& children = GetTransform().Children();
    // An explicit Content wins over the first child. The result can be null, which both callers
    // check.
    return Content || children.empty() ? Content.Get()
                                       : children.front()->GetComponent<RectTransform>();
}

}  // namespace Platform::Ui

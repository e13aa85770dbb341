/*
 * Keeps a trail of aging points behind a moving object and draws it as a ribbon. Each Advance ages
 * the points, puts the newest at the object and then trims the old end, in that order, so that the
 * head has age 0 whenever it is emitting. Submit rebuilds the mesh from the points, since its
 * shape depends on where the eye is. The points are in world space and are ordered from newest to
 * oldest, which the trimming and the ribbon both rely on.
 */
#include "platform/render/particles/TrailRenderer.h"

namespace Platform {

void TrailRenderer::Describe(FieldTable<TrailRenderer>& table) {
    table.Base<Renderer>()
        .Field("Emitting", &TrailRenderer::Emitting)
        .Field("Time", &TrailRenderer::Time)
        .Field("StartWidth", &TrailRenderer::StartWidth)
        .Field("EndWidth", &TrailRenderer::EndWidth)
        .Field("MinPointDistance", &TrailRenderer::MinPointDistance)
        .Field("ColorGradient", &TrailRenderer::ColorGradient)
        .Method("Clear", &TrailRenderer::Clear);
}

Bounds TrailRenderer::WorldBounds() const {
    const Vector3 first = m_points.empty() ? GetTransform().Position() : m_points.front().Position;
    Bounds bounds{first, first};
    for (const Point& point : m_points) {
        bounds.Encapsulate(point.Position);
    }
    // The ribbon reaches half its width to either side of a point, so the box grows by one full
    // width along each axis.
    return Bounds::FromCenter(bounds.Center(), bounds.Size() + std::max(StartWidth, EndWidth));
}

void TrailRenderer::Advance(float seconds) {
    for (Point& point : m_points) {
        point.Age += seconds;
    }
    if (Emitting) {
        FollowObject();
    }
    ExpirePoints();
}

void TrailRenderer::FollowObject() {
    // The newest point rides on the object until it is far enough from the one before.
    const Point here{GetTransform().Position(), 0};
    // With a distance of 0.1, a head 0.06 from its neighbour is moved along; once it is 0.12 away
    // it stays there and a new head is added in front.
    if (m_points.size() >= 2 &&
        Distance(m_points[0].Position, m_points[1].Position) < MinPointDistance) {
        m_points.front() = here;
    } else {
        m_points.push_front(here);
    }
}

void TrailRenderer::ExpirePoints() {
    while (!m_points.empty() && m_points.back().Age > Time) {
        const Point expired = m_points.back();
        m_points.pop_back();

        // The tail slides along the last stretch, so that it does not vanish a piece at a time.
        if (!m_points.empty() && m_points.back().Age < Time) {
            const Point& next = m_points.back();
            // With Time 0.5, an expired point of age 0.6 and a next one of 0.4 give a share of
            // 0.5, so the new tail lies midway. Its age is exactly Time, which ends the loop.
            const float share = InverseLerp(expired.Age, next.Age, Time);
            m_points.push_back({Lerp(expired.Position, next.Position, share), Time});
        }
    }
}

void TrailRenderer::Submit(DrawList& list) {
    // The points are in world space already, so the ribbon is drawn untransformed.
    static const Matrix4 Identity(1);
    if (m_points.size() < 2) {
        return;
    }
    if (const Bounds bounds = WorldBounds(); IsSeen(list, bounds)) {
        BuildRibbon(PositionOf(list.EyeToWorld()));
        Add(list, m_ribbon, {&Identity, 1}, bounds.Center());
    }
}

// Needs at least one point, or the unsigned index of the last would wrap around; Submit calls it
// with two or more.
void TrailRenderer::BuildRibbon(const Vector3& eye) {
    MeshData& data = m_ribbon.Edit();
    data.Clear();
    const auto last = static_cast<uint32_t>(m_points.size() - 1);
    for (uint32_t i = 0; i <= last; ++i) {
        const Vector3& position = m_points[i].Position;
        // Runs from the newer neighbour to the older one, and at either end from or to the point
        // itself.
        const Vector3 along =
            m_points[std::min(i + 1, last)].Position - m_points[i > 0 ? i - 1 : 0].Position;
        const float u = InverseLerp(m_points.front().Age, m_points.back().Age, m_points[i].Age);
        // At right angles to both the line of sight and the trail, which turns the flat side to
        // the eye.
        const Vector3 across =
            Normalized(Cross(position - eye, along)) * Lerp(StartWidth, EndWidth, u);
        for (const float v : {0.0f, 1.0f}) {
            data.Positions.push_back(position + across * (v - 0.5f));
            data.Colors.push_back(ColorGradient.Evaluate(u));
            data.Uv0.emplace_back(u, v);
        }
        if (i < last) {
            // Each point has two vertices, so the stretch after point 3 joins 6 and 7 to 8 and 9,
            // as triangles 6, 7, 8 and 7, 9, 8 with the same winding.
            const uint32_t first = 2 * i;
            data.Indices().insert(data.Indices().end(),
                                  {first, first + 1, first + 2, first + 1, first + 3, first + 2});
        }
    }
}

}  // namespace Platform

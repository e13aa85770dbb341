#include "terrain/roads/Util.h"

namespace RoadSystem::Util {
namespace {

enum Side { OnSegment, BeforeStart, BeyondEnd };

constexpr float Tolerance = 1e-4f;

/// Samples the strip along one edge of a contour.
class SegmentSampler {
public:
    SegmentSampler(float deltaLength, int segCount, const Corner& from, const Corner& to,
                   Strip& strip)
        : m_deltaLength(deltaLength),
          m_segCount(static_cast<float>(segCount)),
          m_from(from),
          m_to(to),
          m_strip(strip),
          m_length(Distance(from.Center.Point, to.Center.Point)),
          m_step(m_length / std::ceil(m_length / deltaLength)),
          m_uvScale(std::floor(m_length) / m_length) {
        const Vector3 dir = Normalized(to.Center.Point - from.Center.Point);
        m_flip = dir.x > 0 || (dir.x == 0 && dir.z > 0);
    }

    void LeaveCorner() {
        const auto [range, step] = CornerGrid(Distance(m_from.Center.Point, m_from.Center.Post));
        for (float x = 0; x < range; x += step) {
            const float t = x / range;
            AddOnCorner(m_from, 0.5f + 0.5f * t, Lerp(m_from.Center.Point, m_from.Center.Post, t));
        }
    }

    void GoStraight() {
        const float start = Distance(m_from.Center.Point, m_from.Center.Post);
        const float straight = Distance(m_from.Center.Post, m_to.Center.Pre);
        const Vector3 normal =
            Normalized(Cross(Normalized(m_to.Offset.Point - m_from.Offset.Point), Up));
        for (float x = 0; x < m_length; x += m_step) {
            // Between corners that touch this is infinite or no number, and nothing is added.
            const float t = (x - start) / straight;
            if (t >= 0 && t < 1) {
                const Vector3 inner = Lerp(m_from.Center.Post, m_to.Center.Pre, t);
                Add(inner, inner, Lerp(m_from.Offset.Post, m_to.Offset.Pre, t), normal);
            }
        }
    }

    void EnterCorner() {
        const auto [range, step] = CornerGrid(Distance(m_to.Center.Point, m_to.Center.Pre));
        for (float x = 0; x < m_length; x += step) {
            const float t = (x - (m_length - range)) / range;
            if (t >= 0 && t <= 1) {
                AddOnCorner(m_to, t / 2, Lerp(m_to.Center.Pre, m_to.Center.Point, t));
            }
        }
        AddOnCorner(m_to, 0.5f, m_to.Center.Point);
    }

private:
    /// The range over which half a corner of this length is sampled, and the spacing there.
    std::pair<float, float> CornerGrid(float length) const {
        const float steps = std::floor(length / m_deltaLength);
        if (steps == 0) {
            return {1, 1 / m_segCount};
        }
        return {length, m_step / std::ceil(m_segCount / steps)};
    }

    void AddOnCorner(const Corner& corner, float t, const Vector3& linear) {
        const auto& [center, offset, isCurveCenter, texBlend] = corner;
        Add(linear,
            isCurveCenter ? QuadSpline(t, center.Pre, center.Point, center.Post, true) : linear,
            QuadSpline(t, offset.Pre, offset.Point, offset.Post, true),
            Normalized(Cross(QuadTangent(t, offset.Pre, offset.Point, offset.Post), Up)));
    }

    /// `linear` is the pair's place on the unrounded centre line.
    void Add(const Vector3& linear, const Vector3& inner, const Vector3& border,
             const Vector3& normal) {
        const float travelled = Distance(linear, m_from.Center.Point);
        const float u = m_uvScale * (m_flip ? Distance(linear, m_to.Center.Point) : travelled);
        m_strip.innerVerts.push_back(inner);
        m_strip.borderVerts.push_back(border);
        m_strip.borderNormals.push_back(normal);
        m_strip.innerUVs.emplace_back(u, 0);
        m_strip.borderUVs.emplace_back(u, 1);
        m_strip.innderColors.push_back(
            {0, 0, 0, Lerp(m_from.TexBlend, m_to.TexBlend, travelled / m_length)});
    }

    float m_deltaLength;
    float m_segCount;
    const Corner& m_from;
    const Corner& m_to;
    Strip& m_strip;
    float m_length;
    float m_step;
    float m_uvScale;
    bool m_flip;
};

}  // namespace

float CalcEdgeAngle(const Edge& e_0, const Edge& e_1, const NodeVector& nodeList) {
    const auto ground = [&](int node) { return Platform::ToGround(nodeList[node]->PtPos); };
    const Vector2 back = ground(e_0.StartNodeIndex) - ground(e_0.EndNodeIndex);
    const Vector2 out = ground(e_1.EndNodeIndex) - ground(e_1.StartNodeIndex);
    const float angle = std::atan2(Cross(back, out), Dot(back, out));
    return angle <= 0 ? angle + 2 * Platform::Pi : angle;
}

float HalfAngleSin(const Vector3& v_0, const Vector3& v_1) {
    const float sine = std::sqrt(std::abs(1 - Dot(v_0, v_1)) * 0.5f);
    return Length(v_0) * Length(v_1) <= Tolerance || sine == 0 ? 1 : sine;
}

float HalfAngleCos(const Vector3& v_0, const Vector3& v_1) {
    return Length(v_0) * Length(v_1) == 0 ? 1 : Dot(Normalized(v_0 + v_1), v_0);
}

float HalfAngleCot(const Vector3& v_0, const Vector3& v_1) {
    const float cosine = HalfAngleCos(v_0, v_1);
    return Length(v_0) * Length(v_1) == 0 ? 1
                                          : cosine / std::sqrt(std::max(1 - cosine * cosine, 0.0f));
}

Vector3 CalcNormal(const Vector3& v_0, const Vector3& v_1) {
    const Vector3 mean = Normalized(v_0 + v_1);
    return {mean.z, 0, -mean.x};
}

float VectorAngle(const Vector3& edgeDir) {
    return std::atan2(edgeDir.z, edgeDir.x);
}

Vector3 ProjectPointOnLine(const Vector3& linePoint, const Vector3& lineVec, const Vector3& point) {
    return linePoint + lineVec * Dot(point - linePoint, lineVec);
}

int PointOnWhichSideOfLineSegment(const Vector3& linePoint1, const Vector3& linePoint2,
                                  const Vector3& point) {
    if (!(Dot(point - linePoint1, linePoint2 - linePoint1) > 0)) {
        return BeforeStart;
    }
    return Distance(point, linePoint1) <= Distance(linePoint2, linePoint1) ? OnSegment : BeyondEnd;
}

bool ProjectPointOnLineSegment(const Vector3& linePoint1, const Vector3& linePoint2,
                               const Vector3& point, Vector3& projection) {
    const Vector3 onLine =
        ProjectPointOnLine(linePoint1, Normalized(linePoint2 - linePoint1), point);
    const int side = PointOnWhichSideOfLineSegment(linePoint1, linePoint2, onLine);
    projection = side == OnSegment ? onLine : side == BeforeStart ? linePoint1 : linePoint2;
    return side == OnSegment;
}

bool LineLineIntersection(Vector3& intersection, const Vector3& linePoint1, const Vector3& lineVec1,
                          const Vector3& linePoint2, const Vector3& lineVec2) {
    const Vector3 apart = linePoint2 - linePoint1;
    const Vector3 normal = Cross(lineVec1, lineVec2);
    const float area = Platform::LengthSquared(normal);
    const bool meet = std::abs(Dot(apart, normal)) < Tolerance && area > Tolerance;
    intersection =
        meet ? linePoint1 + lineVec1 * (Dot(Cross(apart, lineVec2), normal) / area) : Vector3(0);
    return meet;
}

bool LineSegmentsIntersection(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                              const Vector3& p3) {
    Vector3 point;
    return LineLineIntersection(point, p0, p1 - p0, p2, p3 - p2) &&
           PointOnWhichSideOfLineSegment(p0, p1, point) == OnSegment &&
           PointOnWhichSideOfLineSegment(p2, p3, point) == OnSegment;
}

Vector3 QuadSpline(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2, bool valid) {
    const float s = 1 - t;
    return valid ? s * s * p0 + 2 * s * t * p1 + t * t * p2 : Lerp(p0, p2, t);
}

Vector3 QuadTangent(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    return 2 * (1 - t) * (p1 - p0) + 2 * t * (p2 - p1);
}

Vector3 QuadSplineWithWeights(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                              float weight, bool valid) {
    const float s = 1 - t;
    const float middle = 2 * s * t * weight;
    return valid ? (s * s * p0 + middle * p1 + t * t * p2) / (s * s + middle + t * t)
                 : Lerp(p0, p2, t);
}

Vector3 QuadTangentWithWeights(float t, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                               float weight) {
    return Normalized(2.0f * ((p2 - p0) * (weight - 1) * t * t +
                              (2.0f * (p0 - p1) * weight + p2 - p0) * t + (p1 - p0) * weight));
}

void GenerateSegmentData(float deltaLength, int segCount, const Corner& from, const Corner& to,
                         Strip& strip) {
    if (Normalized(to.Center.Point - from.Center.Point) == Vector3(0) || !(deltaLength > 0) ||
        segCount < 1) {
        return;
    }
    SegmentSampler sampler(deltaLength, segCount, from, to, strip);
    sampler.LeaveCorner();
    sampler.GoStraight();
    sampler.EnterCorner();
}

}  // namespace RoadSystem::Util

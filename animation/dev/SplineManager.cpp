/*
 * Measures, samples and draws a curve through a list of control points. SegmentCount and EndOf
 * turn the list into segments, open or closed, and the length, lookup and drawing code all walk it
 * through them. Each segment is evaluated by GetPoint, which picks a line or a Bezier curve by the
 * handles present. Lengths are sums of chords and are measured again at each lookup, so moved
 * points need no notice.
 */
#include "animation/dev/SplineManager.h"

#include <algorithm>

#include "platform/core/Settings.h"
#include "platform/render/Graphics.h"

namespace QM_AnimationSystem {

void SplineManager::Describe(Platform::FieldTable<SplineManager>& table) {
    table.Field("ControlPts", &SplineManager::ControlPts)
        .Field("Resulution", &SplineManager::Resulution)
        .Field("Close", &SplineManager::m_close);
}

void SplineManager::OnWake() {
    // Points from a file know no spline yet, and those of a copy are still the original's.
    std::erase(ControlPts, nullptr);
    // By reference, since a point of another spline is replaced in the list itself.
    for (std::shared_ptr<SplinePoint>& point : ControlPts) {
        if (point->Curve() != this) {
            point = std::make_shared<SplinePoint>(*point);
            // Set directly, because SetCurve would also add the point to the list a second time.
            point->m_curve = this;
        }
    }
    // The line material exists only in this case, and so does the callback that leads to
    // DrawCurve, which uses it unchecked.
    if (Platform::IsDevelopmentBuild()) {
        m_lineMaterial = Material::Create("Unlit/CameraLine");
        Platform::Graphics::AfterScene().Add(*this, [this](Platform::Camera&) { DrawCurve(); });
    }
}

void SplineManager::RemovePoint(const SplinePoint& point) {
    if (const int index = GetPointIndex(point); index != NoId) {
        ControlPts.erase(ControlPts.begin() + index);
    }
}

int SplineManager::GetPointIndex(const SplinePoint& point) const {
    // Compares addresses, so two points at the same position remain distinct.
    const auto found = std::ranges::find(ControlPts, &point, &std::shared_ptr<SplinePoint>::get);
    return found == ControlPts.end() ? NoId : static_cast<int>(found - ControlPts.begin());
}

SplinePoint& SplineManager::AddPointAt(const Vector3& position) {
    const auto point = std::make_shared<SplinePoint>();
    point->WorldPosition = position;
    // This also puts the point into ControlPts, which keeps the returned reference alive after the
    // local pointer is gone.
    point->SetCurve(this);
    return *point;
}

int SplineManager::SegmentCount() const {
    const int pointCount = static_cast<int>(ControlPts.size());
    // Four points make three segments, or four when closed. The max keeps an empty open list at 0
    // instead of -1.
    return m_close ? pointCount : std::max(pointCount - 1, 0);
}

const SplinePoint& SplineManager::EndOf(int segment) const {
    // The remainder leads the closing segment back to the start: with four points, segment 3 ends
    // at point 0. The list must not be empty.
    return *ControlPts[(segment + 1) % ControlPts.size()];
}

float SplineManager::Length() {
    m_length = 0;
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        m_length += ApproximateLength(*ControlPts[segment], EndOf(segment), Resulution);
    }
    return m_length;
}

Vector3 SplineManager::GetPointAt(float t) {
    constexpr int ShareSamples = 10;
    if (ControlPts.empty()) {
        return Vector3(0);
    }
    if (t >= 1) {
        return ControlPts.back()->WorldPosition;
    }
    const float length = Length();
    // Also keeps a zero length out of the division below. Past this check there is at least one
    // segment.
    if (t <= 0 || length == 0) {
        return ControlPts.front()->WorldPosition;
    }
    float before = 0;
    float share = 0;
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        const SplinePoint& start = *ControlPts[segment];
        share = ApproximateLength(start, EndOf(segment), ShareSamples) / length;
        // With segments of 30 and 10 the shares are 0.75 and 0.25, so t = 0.8 falls 0.2 of the way
        // into the second. A segment without length cannot pass this test, which spares the
        // division by its share.
        if (t < before + share) {
            return GetPoint(start, EndOf(segment), (t - before) / share);
        }
        before += share;
    }
    // The shares are measured more coarsely than the length, and may fall short of 1. What is left
    // over belongs to the closing segment, measured by its own share.
    if (m_close && share > 0) {
        // By now before includes the closing share, so adding it back measures t from where that
        // segment starts.
        return GetPoint(*ControlPts.back(), *ControlPts.front(), (t - before + share) / share);
    }
    return EndOf(SegmentCount() - 1).WorldPosition;
}

Vector3 SplineManager::GetPoint(const SplinePoint& p1, const SplinePoint& p2, float t) {
    // Two points make a line, three a quadratic and four a cubic curve, so leaving out zero
    // handles is what selects the shape.
    std::vector<Vector3> points{p1.WorldPosition};
    if (p1.Handle2() != Vector3(0)) {
        points.push_back(p1.GlobalHandle2());
    }
    if (p2.Handle1() != Vector3(0)) {
        points.push_back(p2.GlobalHandle1());
    }
    points.push_back(p2.WorldPosition);
    return points.size() == 2 ? Platform::LerpUnclamped(points[0], points[1], t)
                              : GetPoint(t, points);
}

Vector3 SplineManager::GetPoint(float t, std::span<const Vector3> points) {
    const double along = Platform::Clamp01(t);
    const int degree = static_cast<int>(points.size()) - 1;
    Vector3 sum(0);
    for (int k = 0; k <= degree; ++k) {
        // The weights add up to 1: halfway along three points they are 0.25, 0.5 and 0.25. At
        // either end only the end point counts, as pow(0, 0) is 1.
        const double weight =
            BinomialCoefficient(k, degree) * std::pow(along, k) * std::pow(1 - along, degree - k);
        sum += points[k] * static_cast<float>(weight);
    }
    return sum;
}

float SplineManager::ApproximateLength(const SplinePoint& p1, const SplinePoint& p2,
                                       int resolution) {
    float length = 0;
    Vector3 last = p1.WorldPosition;
    for (int i = 1; i <= resolution; ++i) {
        const Vector3 sample = GetPoint(p1, p2, static_cast<float>(i) / resolution);
        // Chords cut corners, so few samples come out short on a bend. A resolution of 0 or less
        // gives 0.
        length += Platform::Distance(last, sample);
        last = sample;
    }
    return length;
}

double SplineManager::BinomialCoefficient(int i, int n) {
    // Factor by factor, since the factorials outgrow any number long before their quotient does.
    double ways = 1;
    for (int k = 1; k <= i; ++k) {
        // For 2 of 4 this gives 3 and then 3 * 4 / 2 = 6. Multiplying before dividing keeps each
        // step a whole number.
        ways = ways * (n - i + k) / k;
    }
    return ways;
}

double SplineManager::Factoral(int i) {
    double product = 1;
    // Gives 1 for 0 and for negative numbers.
    for (; i > 1; --i) {
        product *= i;
    }
    return product;
}

void SplineManager::DrawCurve() {
    // Checked here because the callback was registered on waking, whatever the state of the
    // component is now.
    if (!IsActiveAndEnabled() || ControlPts.size() < 2) {
        return;
    }
    std::vector<Platform::LineSegment> lines;
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        const auto sample = [&](int i) {
            return GetPoint(*ControlPts[segment], EndOf(segment),
                            static_cast<float>(i) / Resulution);
        };
        for (int i = 0; i < Resulution; ++i) {
            lines.push_back({sample(i), sample(i + 1), Color::Blue});
        }
    }
    Platform::Graphics::DrawLines(lines, *m_lineMaterial);
}

}  // namespace QM_AnimationSystem

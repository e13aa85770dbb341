/*
 * Turns a path of nodes into a lane: centre samples with tangents and widths, and from them a left
 * and a right edge. PrepareCtrlPts lays out control points, of which SamplePath takes overlapping
 * triples as curves; GetSegmentPts samples those that bend and skips the straight ones. The edges
 * are then offset sideways and tidied in a fixed order, first where they fold over in tight turns
 * and then where points nearly coincide.
 */
#include "terrain/roads/PathSampler.h"

#include "terrain/roads/Util.h"

namespace RoadSystem::PathSampler {
namespace {

// Compared with a squared distance, so points up to about 0.032 apart count as close.
constexpr float MergeEpsilon = 0.001f;

// The three lists grow together, so one index means the same sample in each.
void AddSample(const CtrlPt& sample, Path& lane) {
    lane.Locations.push_back(sample.Position);
    lane.Tangent.push_back(sample.Tangent);
    lane.Widths.push_back(sample.Width);
}

/// How far from the node its turn reaches: its arc radius, or what the lane's width needs.
float TurnLength(const Node& node, const Vector3& back, const Vector3& onwards) {
    // At a right-angled turn the cotangent of 45 degrees is 1, so a radius of 1 outweighs an arc
    // radius of 0.5. Going straight on it is 0, and the arc radius decides.
    return std::max(node.ArcRadius, node.Radius * Util::HalfAngleCot(back, onwards));
}

}  // namespace

Path SamplePath(const NodeVector& nodes, float dist, float widthScale) {
    Path lane;
    if (nodes.size() < 2 || !(dist > 0)) {
        return lane;
    }
    const std::vector<CtrlPt> points = PrepareCtrlPts(nodes);
    AddSample(points.front(), lane);
    // Triples share their end points, hence the step of 2. Each stretch between nodes adds 1 or 3
    // points and its end node one more, so the count stays odd and every node is the middle of a
    // triple. Two nodes far apart give 7 points and triples from 0, 2 and 4.
    for (size_t i = 0; i + 2 < points.size(); i += 2) {
        GetSegmentPts(points[i], points[i + 1], points[i + 2], dist, lane);
    }
    AddSample(points[points.size() - 2], lane);

    for (size_t i = 0; i < lane.Locations.size(); ++i) {
        const Vector3 toRight =
            Normalized(Cross(Up, lane.Tangent[i])) * lane.Widths[i] * widthScale;
        lane.LeftPts.push_back(lane.Locations[i] - toRight);
        lane.RightPts.push_back(lane.Locations[i] + toRight);
    }
    // Must come before MergeClosePts, which shortens the edges but not Locations. After that an
    // edge index need no longer match a centre index, and PtCount counts edge points only.
    MergeInvalidPts(lane.Locations, lane.LeftPts);
    MergeInvalidPts(lane.Locations, lane.RightPts);
    MergeClosePts(lane.LeftPts, lane.RightPts, MergeEpsilon);
    lane.PtCount = static_cast<int>(lane.LeftPts.size());
    return lane;
}

std::vector<CtrlPt> PrepareCtrlPts(const NodeVector& sourceNodes) {
    const size_t count = sourceNodes.size();
    if (count < 2) {
        return {};
    }
    const Node& first = *sourceNodes.front();
    const Node& last = *sourceNodes.back();
    const Vector3 wayIn = Normalized(sourceNodes[1]->PtPos - first.PtPos);
    const Vector3 wayOut = Normalized(last.PtPos - sourceNodes[count - 2]->PtPos);
    // The end nodes get a made-up neighbour straight on, so that they can be treated like the
    // others without adding a bend.
    const Vector3 before = first.PtPos - wayIn * first.ArcRadius;
    const Vector3 after = last.PtPos + wayOut * last.ArcRadius;

    std::vector<CtrlPt> points{{before, wayIn, first.Radius}, {first.PtPos, wayIn, first.Radius}};
    for (size_t i = 0; i + 1 < count; ++i) {
        const Node& from = *sourceNodes[i];
        const Node& to = *sourceNodes[i + 1];
        const bool isLast = i + 2 == count;
        const Vector3& prePos = i == 0 ? before : sourceNodes[i - 1]->PtPos;
        const Vector3& postPos = isLast ? after : sourceNodes[i + 2]->PtPos;
        std::ranges::copy(GetControlPts(from, to, prePos, postPos), std::back_inserter(points));

        // With this weight the turn is an arc of a circle.
        const float weight =
            Util::HalfAngleCos(Normalized(from.PtPos - to.PtPos), Normalized(postPos - to.PtPos));
        points.push_back({to.PtPos,
                          GetNodeTangent(from.PtPos, to.PtPos, isLast ? to.PtPos : postPos),
                          to.Radius, weight});
    }
    points.push_back({after, wayOut, last.Radius});
    return points;
}

std::vector<CtrlPt> GetControlPts(const Node& startNode, const Node& endNode, const Vector3& prePos,
                                  const Vector3& postPos) {
    const Vector3& a = startNode.PtPos;
    const Vector3& b = endNode.PtPos;
    const float length = Distance(a, b);
    const Vector3 way = Normalized(b - a);
    const float leaving = TurnLength(startNode, Normalized(prePos - a), way);
    const float entering = TurnLength(endNode, -way, Normalized(postPos - b));
    const CtrlPt start{a + way * leaving, way,
                       Lerp(startNode.Radius, endNode.Radius, leaving / length)};
    const CtrlPt end{b - way * entering, way,
                     Lerp(startNode.Radius, endNode.Radius, 1 - entering / length)};

    // A turn right back is infinitely long; the product is then no number, and the test fails.
    if (Dot(end.Position - start.Position, way) > 0) {
        return {start,
                {(start.Position + end.Position) * 0.5f, way, (start.Width + end.Width) / 2},
                end};
    }
    // The two turns need the whole length or more, so they meet halfway. With length 2, leaving 1
    // and entering 1.5, the start would lie at 1 and the end before it at 0.5.
    return {{(a + b) * 0.5f, way, (startNode.Radius + endNode.Radius) / 2}};
}

Vector3 GetNodeTangent(const Vector3& pre, const Vector3& current, const Vector3& post) {
    // Both directions are made unit length first, so a long stretch does not outweigh a short one:
    // arriving along x and leaving along z gives (0.707, 0, 0.707).
    return Normalized(Normalized(current - pre) + Normalized(post - current));
}

void GetSegmentPts(const CtrlPt& p0, const CtrlPt& p1, const CtrlPt& p2, float deltaL, Path& lane) {
    const Vector3& start = p0.Position;
    const Vector3& middle = p1.Position;
    const Vector3& end = p2.Position;
    if (!(deltaL > 0) ||
        Platform::Approximately(Normalized(middle - start), Normalized(end - middle))) {
        return;
    }
    const auto sampleAt = [&](float t) {
        return CtrlPt{Util::QuadSplineWithWeights(t, start, middle, end, p1.Weight, true),
                      Util::QuadTangentWithWeights(t, start, middle, end, p1.Weight),
                      Lerp(p0.Width, p2.Width, t)};
    };
    // Reads the last sample, so the lane must already hold one. The curve's start is left out when
    // that sample is nearer than a step.
    if (Distance(lane.Locations.back(), start) >= deltaL) {
        AddSample(sampleAt(0), lane);
    }
    // Counted along the chord and spaced evenly in t, so the steps are not exactly deltaL long. A
    // chord of 2.5 with deltaL 1 gives 3 steps, the last at the curve's end.
    const int count = Platform::CeilToInt(Distance(start, end) / deltaL);
    for (int i = 1; i <= count; ++i) {
        AddSample(sampleAt(i * (1.0f / count)), lane);
    }
}

void MergeInvalidPts(const std::vector<Vector3>& centerPts, std::vector<Vector3>& originalPts) {
    for (size_t i = 0; originalPts.size() >= 3 && i + 1 < originalPts.size(); ++i) {
        if (Util::LineSegmentsIntersection(centerPts[i], originalPts[i], centerPts[i + 1],
                                           originalPts[i + 1])) {
            // The lines from centre to edge cross where the inner edge of a tight turn runs
            // backwards. The next round compares with the moved point, so a whole run can collapse
            // into one.
            originalPts[i + 1] = originalPts[i];
        }
    }
}

void MergeClosePts(std::vector<Vector3>& leftPts, std::vector<Vector3>& rightPts, float epsilon) {
    size_t kept = 0;
    for (size_t i = 0; i < leftPts.size(); ++i) {
        const auto hasMoved = [&](const std::vector<Vector3>& edge) {
            return Platform::LengthSquared(edge[i] - edge[kept - 1]) > epsilon;
        };
        // A pair stays if either side has moved, which keeps both edges equally long. The
        // comparison is with the last pair kept, so small steps add up until one counts.
        if (kept == 0 || hasMoved(leftPts) || hasMoved(rightPts)) {
            leftPts[kept] = leftPts[i];
            rightPts[kept] = rightPts[i];
            ++kept;
        }
    }
    leftPts.resize(kept);
    rightPts.resize(kept);
}

}  // namespace RoadSystem::PathSampler

#pragma once

#include <string>

#include "terrain/roads/Node.h"

namespace RoadSystem {

/// A sampled lane. Only turns have samples along them; a straight stretch is just its two ends.
struct Path {
    std::string Name;

    // For each sample on the centre line. A width is half the lane's.
    std::vector<float> Widths;
    std::vector<Vector3> Locations;
    std::vector<Vector3> Tangent;

    /// The lane's edges, in pairs. Pairs that all but coincide are merged, so there may be fewer
    /// than samples.
    int PtCount = 0;
    std::vector<Vector3> LeftPts;
    std::vector<Vector3> RightPts;
};

namespace PathSampler {

struct CtrlPt {
    Vector3 Position;
    Vector3 Tangent;
    float Width;
    /// In the middle of a piece, how hard the curve is drawn towards the point.
    float Weight = 1;
};

/// The lane starts an arc radius before the first node, and has a sample about every `dist` in
/// turns. It is empty for fewer than two nodes, or a distance that is not positive.
Path SamplePath(const NodeVector& nodes, float dist, float widthScale);

/// Points 0 to 2 are a quadratic piece, 2 to 4 the next, and so on: turns through the nodes, and
/// straight pieces between them.
std::vector<CtrlPt> PrepareCtrlPts(const NodeVector& sourceNodes);

/// The points between two nodes: a straight piece, or only the middle if the turns would overlap.
std::vector<CtrlPt> GetControlPts(const Node& startNode, const Node& endNode, const Vector3& prePos,
                                  const Vector3& postPos);
Vector3 GetNodeTangent(const Vector3& pre, const Vector3& current, const Vector3& post);

/// Appends the samples of one piece to a lane that has at least one.
void GetSegmentPts(const CtrlPt& p0, const CtrlPt& p1, const CtrlPt& p2, float deltaL, Path& lane);

/// Takes out the folds that a tight turn puts into its inner edge.
void MergeInvalidPts(const std::vector<Vector3>& centerPts, std::vector<Vector3>& originalPts);

/// Drops each pair whose points both lie within a squared distance of `epsilon` of the last.
void MergeClosePts(std::vector<Vector3>& leftPts, std::vector<Vector3>& rightPts, float epsilon);

}  // namespace PathSampler
}  // namespace RoadSystem

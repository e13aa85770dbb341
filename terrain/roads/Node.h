#pragma once

#include <memory>
#include <vector>

#include "platform/geometry/Color.h"
#include "terrain/Indices.h"

/// Roads and lanes lie in the x-z plane. Left and right are as seen from above.
namespace RoadSystem {

using Platform::Cross;
using Platform::Distance;
using Platform::Dot;
using Platform::Length;
using Platform::Lerp;
using Platform::Normalized;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Direction::Up;
using QM::IsIndexOf;

/// A node of the road network or of a waypoint path; the two share them.
struct Node {
    int PtIndex = 0;
    Vector3 PtPos{0};

    /// Half the width of the road.
    float Radius = 1;
    /// How far along each road its corner is rounded.
    float ArcRadius = 0.5f;
    /// The centre line bends through it too, and not only the outline.
    bool IsCurveCenter = false;
    /// Reaches the road's shader as the vertex colour's alpha.
    float TexBlend = 0;

    /// The half-edges that start here.
    std::vector<int> EList = {};
};

using SharedNode = std::shared_ptr<Node>;
using NodeVector = std::vector<SharedNode>;

/// One direction of a road. Following the next edges leads round the face on its right.
struct Edge {
    /// Makes the sharpest right turn at its end the next edge; a dead end turns back. Null when no
    /// edge starts there.
    const Edge* FindNextEdge(const std::vector<Edge>& edgeList, const NodeVector& nodeList);

    int EdgeIndex = 0;
    int StartNodeIndex = 0;
    int EndNodeIndex = 0;
    int NextEdgeIndex = 0;
    int TwinEdgeIndex = 0;
};

}  // namespace RoadSystem

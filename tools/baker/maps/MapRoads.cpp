/*
 * Lays a description's roads and lanes into the scene's generators, measures how far a point is
 * from a road, and exports the sampled lanes. LayRoads must run first, because LayLanes takes its
 * nodes from the finished roads and adds its own only where a road has none. DistanceToRoad works
 * from the description alone and needs no generator.
 */
#include "tools/baker/maps/MapRoads.h"

#include "platform/navigation/NavMesh.h"
#include "terrain/JsonMapper.h"
#include "tools/baker/maps/MapGround.h"

namespace Baker {
namespace {

using Platform::Vector2;
using RoadSystem::SharedNode;

/// The arc radius of a lane's own nodes. The sampler starts a lane this far before its first.
constexpr float LeadIn = 0.5f;

// Compares positions exactly, so (3, 4) and (3.001, 4) are two nodes. Gives null when no node
// matches.
SharedNode FindNode(std::span<const SharedNode> nodes, const Vector2& point) {
    const auto found =
        std::ranges::find(nodes, Platform::FromGround(point), &RoadSystem::Node::PtPos);
    return found == nodes.end() ? nullptr : *found;
}

}  // namespace

void LayRoads(const MapSource& source, RoadSystem::RoadGenerator& roads) {
    roads.Init();
    for (const Polyline& road : source.Roads) {
        // Each road starts afresh, so its first point is not tied to the last point of the road
        // before.
        int previous = -1;
        for (const Vector2& point : road) {
            RequireOnTheMap(source, "Roads: a road has the point", point);
            const SharedNode known = FindNode(roads.NodeList, point);
            if (known) {
                // A second node at the same spot would leave the roads unjoined there.
                roads.ConnectNodes(previous, known->PtIndex);
            } else {
                roads.AddNode(previous, point, source.Road.Width / 2);
            }
            previous = (known ? known : roads.NodeList.back())->PtIndex;
        }
    }
    // A second pass, as later roads can still add edges to a node. ChangeNodeArc takes a
    // difference: an arc of 0.5 and a rounding of 1.5 pass 1. A road's loose end has one edge and
    // keeps its arc.
    for (const SharedNode& node : roads.NodeList) {
        if (node->EList.size() > 1) {
            roads.ChangeNodeArc(node->PtIndex, source.Road.Rounding - node->ArcRadius);
        }
    }
    // Half of the border goes to each side: 0.3 gives 0.15 and 0.15.
    roads.BorderOuterWidth = roads.BorderInnerWidth = source.Road.BorderWidth / 2;
}

void LayLanes(const MapSource& source, RoadSystem::WayPointGenerator& lanes) {
    lanes.GetNodesFromRoad();
    // Taken by value, because the first point is moved below and the description must stay as it
    // is.
    for (auto [name, points] : source.Lanes) {
        if (points.size() < 2) {
            throw Platform::FormatError("the lane \"" + name + "\" needs two points or more");
        }
        for (const Vector2& point : points) {
            RequireOnTheMap(source, "the lane \"" + name + "\" has the point", point);
        }
        // Makes up for the sampler's early start: with (0, 0) and (4, 0) the first node goes to
        // (0.5, 0), and the lane still begins at (0, 0). The bounds were checked before this, on
        // the points as written.
        points[0] += Platform::Normalized(points[1] - points[0]) * LeadIn;
        RoadSystem::RawPath& path = lanes.AddPath();
        path.Name = name;
        for (const Vector2& point : points) {
            // Only road nodes are searched, so two lanes that share a point off the road's nodes
            // get a node each.
            SharedNode node = FindNode(lanes.NodesFromRoad(), point);
            if (!node) {
                lanes.AddAdditionalNode(point, LeadIn);
                node = lanes.AdditionalNodes.back();
                node->Radius = source.Road.Width / 2;
            }
            path.Nodes.push_back(node);
        }
    }
    // A ratio, not a width: 1.4 on a road of 1.6 gives 0.875.
    lanes.RoadResizeScale = source.Road.LaneWidth / source.Road.Width;

    // Three steps round a right angle.
    lanes.SamplePaths(source.Road.Rounding / 2);
}

float DistanceToRoad(const MapSource& source, const Vector2& point) {
    // Stays infinite if no road has two points, so a comparison with a road's width then fails.
    float nearest = INFINITY;
    for (const Polyline& road : source.Roads) {
        for (size_t i = 1; i < road.size(); ++i) {
            const Vector2 onRoad =
                Platform::Navigation::NearestOnSegment(road[i - 1], road[i], point);
            nearest = std::min(nearest, Platform::Distance(onRoad, point));
        }
    }
    return nearest;
}

Platform::Json ExportLanes(const RoadSystem::WayPointGenerator& lanes) {
    // Starts as an object, so that a map without lanes gives {} and not null. A lane with an empty
    // route gets no entry.
    Platform::Json document = Platform::Json::object();
    for (const auto& [name, lane] : lanes.ConvertToOutputData()) {
        for (const auto& [left, right] : lane.Route) {
            document[name]["Route"].push_back(QM::JsonMapper::Write(std::vector{left, right}));
        }
    }
    return document;
}

}  // namespace Baker

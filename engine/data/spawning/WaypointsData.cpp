/*
 * Reads a level's lanes into the catalog and answers where a ground point lies relative to them.
 * Load takes the lanes in name order, ReadLane checks and builds each one, and a refused lane is
 * logged while the rest still load. The queries scan nodes or segments one after another, and
 * those that look for the nearest point compare squared distances. Height plays no part: a
 * position is cut to x and z, and a point found on a road comes back with height 0.
 */
#include "engine/data/spawning/WaypointsData.h"

#include "engine/common/Jcast.h"
#include "engine/common/WorldExtent.h"
#include "engine/data/catalog/ConsoleError.h"
#include "engine/data/catalog/NameOrder.h"

namespace QELM::Engine {
namespace {

using Platform::Json;
using WaypointExtensions::CalculateWaypointLerpPosition;

constexpr const char* LaneFile = "Waypoints.json";

/// Throws an ArgumentError for a lane that cannot be used.
std::unique_ptr<Waypoints> ReadLane(int id, const std::string& name, const Json& lane) {
    const Json* route = Platform::FindMember(lane, "Route");
    if (route == nullptr || !route->is_array()) {
        throw Platform::ArgumentError(
            fmt::format("Waypoint with name <{}> must have <Route> defined.", name),
            Platform::LogKind::Plain, Platform::LogSubject::Defined(name));
    }
    std::vector<FVector2> left;
    std::vector<FVector2> right;
    for (const Json& node : *route) {
        // Entries after the second are not read.
        if (!node.is_array() || node.size() < 2) {
            throw Platform::ArgumentError(fmt::format(
                "Node <{}> of waypoint with name <{}> must have two points.", left.size(), name));
        }
        // Both points are checked before the casts below. One coordinate out of range drops the
        // whole lane, not just the node.
        for (const Json& point : {node[0], node[1]}) {
            if (const auto far = Common::CoordinateBeyondWorld(point)) {
                throw Platform::ArgumentError(fmt::format(
                    "Node <{}> of waypoint with name <{}> in {} has the coordinate {}, farther "
                    "than {} from the origin.",
                    left.size(), name, LaneFile, *far, Common::WorldExtent));
            }
        }
        // A cast that fails is noticed by the error count rising across the two casts. The node
        // stays in the route, so both edges keep the same length.
        const int errorsBefore = Log::ErrorCount();
        left.push_back(Jcast::FVector(node[0]).xz());
        right.push_back(Jcast::FVector(node[1]).xz());
        if (Log::ErrorCount() != errorsBefore) {
            // The cast's own line cannot say where the point was.
            Log::Error(
                "Waypoint Data Error: Node <{}> of waypoint with name <{}> in {} is read "
                "as the origin, for the reason above.",
                left.size() - 1, name, LaneFile);
        }
    }
    // An empty or one-node route gets through the loop and is refused by this constructor.
    return std::make_unique<Waypoints>(id, name, std::move(left), std::move(right));
}

// The signs of two dot products tell whether the point lies before the start, past the end or
// between them. For a segment from (0, 0) to (10, 0), the point (-3, 4) gives the start, (12, 5)
// gives the end, and (4, 3) is projected to (4, 0).
FVector2 ClosestPointOnSegment(FVector2 point, FVector2 start, FVector2 end) {
    const FVector2 direction = (end - start).normalized();
    if (FVector2::Dot(direction, (point - start).normalized()) <= 0) {
        return start;
    }
    if (FVector2::Dot(direction, (point - end).normalized()) >= 0) {
        return end;
    }
    return start + FVector::Project((point - start).x0y(), direction.x0y()).xz();
}

/// Exact for a convex segment: the point is beyond none of its four sides.
bool SegmentContains(const Waypoints& lane, int node, FVector2 point) {
    // The caller must keep node + 1 below NodeCount.
    const FVector2 nearLeft = lane.RouteLeftEdge[node];
    const FVector2 farLeft = lane.RouteLeftEdge[node + 1];
    const FVector2 nearRight = lane.RouteRightEdge[node];
    const FVector2 farRight = lane.RouteRightEdge[node + 1];
    // Only the sign counts, so the outward vectors need no normalizing. On a road from (0, 0) and
    // (4, 0) to (0, 10) and (4, 10), the point (5, 5) gives 10 against the right side and is
    // outside.
    const auto inside = [&](FVector2 corner, FVector2 outward) {
        return FVector2::Dot(point - corner, outward) <= 0;
    };
    return inside(nearLeft, PerpendicularCounterClockwise(farLeft - nearLeft)) &&
           inside(nearRight, PerpendicularClockwise(farRight - nearRight)) &&
           inside(farRight, PerpendicularCounterClockwise(farRight - farLeft)) &&
           inside(nearLeft, PerpendicularClockwise(nearRight - nearLeft));
}

}  // namespace

void WaypointsData::Load(const Json& document) {
    // The reset comes before the shape check, so a refused document still drops the previous
    // lanes.
    Reset(document.size());
    if (!document.is_object()) {
        Log::Error("Waypoint Data Error: The lane file must hold an object of lanes by name.");
        return;
    }
    // get_ref throws for a value that is not an object, so it relies on the check above.
    for (const auto* entry : NameOrder::SortedEntries(document.get_ref<const Json::object_t&>())) {
        const auto& [name, lane] = *entry;
        // ReadLane throws before AddNamed is entered, so the id of a refused lane goes to the next
        // one: of A, B and C with a faulty B, A gets 1 and C gets 2.
        try {
            AddNamed(name, ReadLane(NextId(), name, lane));
        } catch (const Platform::ArgumentError& error) {
            LogErrorAndEcho(error.Subject(), "Waypoint Data Error: {}", error.what());
        }
    }
}

void WaypointsData::Load(const Proto::DataFile& /*file*/) {
    throw Platform::InvalidOperationError("Loading lanes from a data file is not implemented.");
}

// The lookups by id use the id as the list index, so the two must agree. The first mismatch ends
// the check.
bool WaypointsData::Validate(SharedData& /*sharedData*/) {
    for (int index = 0; index < NextId(); ++index) {
        if (const int id = At(index)->Id; id != index) {
            Log::Error(
                "Waypoints Data Validation Failed. Id <{}> does not match with list index <{}>", id,
                index);
            return false;
        }
    }
    return true;
}

const Waypoints* WaypointsData::GetWaypoints(std::string_view name) const {
    return FindOrReport(name, "Waypoints", "get waypoints");
}

int WaypointsData::GetWaypointsId(std::string_view name) const {
    const Waypoints* lane = FindOrReport(name, "Waypoints", "get waypoints id");
    // 0 is also the id of the lane without nodes, so an id from a failed lookup leads to a lane
    // that the loops below pass over.
    return lane != nullptr ? lane->Id : 0;
}

std::vector<const Waypoints*> WaypointsData::GetWaypointsList() const {
    std::vector<const Waypoints*> lanes;
    for (const auto& lane : Items()) {
        // The catalog keeps ownership; the list only borrows the pointers.
        lanes.push_back(lane.get());
    }
    return lanes;
}

// Measures to the nodes, not to the road between them. With nodes at z = 0 and z = 10, a position
// at z = 4 gives node 0.
WaypointsData::NearestNode WaypointsData::FindNearestWaypointNode(const FVector& position,
                                                                  int waypointId, FP dispersal,
                                                                  int startingIndex) const {
    const Waypoints& lane = GetWaypoints(waypointId);
    NearestNode nearest{-1, position};
    FP best = FP::MaxValue;
    for (int node = startingIndex; node < lane.NodeCount(); ++node) {
        const FVector2 point = CalculateWaypointLerpPosition(lane, node, dispersal);
        if (const FP distance = FVector2::DistanceSquared(point, position.xz()); distance < best) {
            best = distance;
            nearest = {node, point.x0y()};
        }
    }
    return nearest;
}

bool WaypointsData::FindClosestPointOnRoad(FVector position, FP dispersal, int& id, int& index,
                                           FVector& wpPosition) const {
    // The outputs get their "nothing found" values first. `position` is a copy, so the caller may
    // pass one variable for both it and `wpPosition`.
    wpPosition = position;
    id = 0;
    index = 0;
    FP best = FP::MaxValue;
    for (const auto& lane : Items()) {
        for (int node = 0; node + 1 < lane->NodeCount(); ++node) {
            const FVector2 point = ClosestPointOnSegment(
                position.xz(), CalculateWaypointLerpPosition(*lane, node, dispersal),
                CalculateWaypointLerpPosition(*lane, node + 1, dispersal));
            const FP distance = FVector2::DistanceSquared(point, position.xz());
            if (distance < best) {
                best = distance;
                wpPosition = point.x0y();
                id = lane->Id;
                index = node;
            }
        }
    }
    // Works as a "found" flag because entry 0 has no nodes, hence no segment that could set the id
    // to 0.
    return id != 0;
}

// The success flag is dropped: without lanes the caller gets its own position back, height
// included.
FVector WaypointsData::FindClosestPointOnRoad(const FVector& position) const {
    int id = 0;
    int index = 0;
    FVector closest;
    FindClosestPointOnRoad(position, FP::Half, id, index, closest);
    return closest;
}

bool WaypointsData::IsInWaypoint(const FVector2& position) const {
    for (const auto& lane : Items()) {
        for (int node = 0; node + 1 < lane->NodeCount(); ++node) {
            if (SegmentContains(*lane, node, position)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace QELM::Engine

/*
 * Finds, for each lane of a wave, where its centre line enters the visible rectangle. It walks the
 * lane's nodes to the first visible one and then narrows down the crossing between that node and
 * the one before. A lane with no visible node gets no indicator. The results follow the order in
 * which the sub-waves first name their lanes.
 */
#include "engine/simulation/spawning/WaveIndicators.h"

#include <algorithm>
#include <optional>

#include "engine/data/SharedData.h"
#include "engine/simulation/hooks/HostHooks.h"

namespace QELM::Engine {

namespace {

FVector2 Midpoint(FVector2 a, FVector2 b) {
    return (a + b) / 2;
}

// Halves the stretch while keeping one end outside and the other inside, so the border stays
// between them. Ends 8 apart take five halvings to come to 0.25, whose square is below the limit.
FVector2 Crossing(FVector2 outside, FVector2 inside, const FRect& visible) {
    constexpr FP CloseEnoughSquared = 0.1;
    while (FVector2::DistanceSquared(outside, inside) > CloseEnoughSquared) {
        const FVector2 middle = Midpoint(outside, inside);
        (visible.Contains(middle) ? inside : outside) = middle;
    }
    return Midpoint(outside, inside);
}

std::optional<FVector2> FirstVisiblePoint(const Waypoints& lane, const FRect& visible) {
    const auto centre = [&](int node) {
        return Midpoint(lane.RouteLeftEdge[node], lane.RouteRightEdge[node]);
    };
    for (int node = 0; node < lane.NodeCount(); ++node) {
        if (visible.Contains(centre(node))) {
            // The node before was tested in the last pass and found outside, as Crossing needs.
            // Node 0 has none before it, so its own centre serves.
            return node == 0 ? centre(0) : Crossing(centre(node - 1), centre(node), visible);
        }
    }
    return std::nullopt;
}

bool HasFlyer(const SubWave& subWave, const SharedData& sharedData) {
    const SpawnGroupPattern& group = sharedData.SpawnGroupPatternData.GetGroup(subWave.GroupRef.Id);
    return std::ranges::any_of(group.Pattern, [&](const SpawnGroupUnit& unit) {
        const UnitInfo* info = sharedData.UnitTypeData.GetUnitInfo(unit.UnitRef.Id);
        // A unit of unknown type counts as not flying.
        return info != nullptr && info->Proto.components().unit_stats().air();
    });
}

std::vector<int> LanesOf(const Wave& wave) {
    std::vector<int> laneIds;
    for (const SubWave& subWave : wave.SubWaves) {
        if (std::ranges::find(laneIds, subWave.WaypointsRef.Id) == laneIds.end()) {
            laneIds.push_back(subWave.WaypointsRef.Id);
        }
    }
    return laneIds;
}

}  // namespace

FRect FRect::VisibleTo(const CameraHooks& camera) {
    const FVector2 centre = ToFVector2(camera.GetVisibleAreaCenter());
    const FP halfWidth = FP(camera.GetVisibleAreaWidth()) / 2;
    // The camera gives whole extents: a centre of x = 10 and a width of 8 make the sides 6 and 14.
    const FP halfHeight = FP(camera.GetVisibleAreaHeight()) / 2;
    return {.Left = centre.x - halfWidth,
            .Right = centre.x + halfWidth,
            .Top = centre.y + halfHeight,
            .Bottom = centre.y - halfHeight};
}

std::vector<WaveIndicator> FindWaveIndicators(const Wave& wave, const SharedData& sharedData,
                                              const FRect& visible) {
    std::vector<WaveIndicator> indicators;
    for (const int laneId : LanesOf(wave)) {
        const Waypoints& lane = sharedData.WaypointsData.GetWaypoints(laneId);
        // Both edges are read with the same node index, so they must be equally long. A bad lane
        // is logged and the others still get their indicators.
        if (lane.RouteLeftEdge.empty() || lane.RouteLeftEdge.size() != lane.RouteRightEdge.size()) {
            Log::Error("Invalid waypoints data {}", lane.Name);
        } else if (const auto point = FirstVisiblePoint(lane, visible)) {
            const bool hasFlyer = std::ranges::any_of(wave.SubWaves, [&](const SubWave& subWave) {
                return subWave.WaypointsRef.Id == laneId && HasFlyer(subWave, sharedData);
            });
            indicators.push_back({*point, hasFlyer});
        }
    }
    return indicators;
}

}  // namespace QELM::Engine

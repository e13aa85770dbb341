#pragma once

#include "engine/data/catalog/Catalog.h"
#include "engine/data/spawning/Waypoints.h"
#include "platform/core/Json.h"

namespace QELM::Engine {

/// The lanes, and the geometric questions about them. Entry 0 is a lane without nodes; a level
/// whose lane file was never loaded has only that.
class WaypointsData final : public Catalog<Waypoints> {
public:
    struct NearestNode {
        int Index;
        FVector Position;
    };

    WaypointsData() : Catalog(std::make_unique<Waypoints>()) {}

    /// Replaces the content by the lanes of "Waypoints.json". A lane without a route of two nodes
    /// or more is logged and takes no id.
    void Load(const Platform::Json& document);

    /// Lanes are not part of the data file: this throws an InvalidOperationError.
    void Load(const Proto::DataFile& file) override;

    bool Validate(SharedData& sharedData) override;

    const Waypoints& GetWaypoints(int id) const { return *At(id); }
    const std::string& GetWaypointsName(int id) const { return At(id)->Name; }

    /// These log an unknown name, and give null or 0.
    const Waypoints* GetWaypoints(std::string_view name) const;
    int GetWaypointsId(std::string_view name) const;

    /// All lanes in id order.
    std::vector<const Waypoints*> GetWaypointsList() const;

    /// The lane's node, from `startingIndex` on, whose point at `dispersal` is nearest on the
    /// ground; the earlier one wins a tie. Without such a node: -1 and `position`.
    NearestNode FindNearestWaypointNode(const FVector& position, int waypointId, FP dispersal,
                                        int startingIndex) const;

    /// The nearest ground point on any lane's line at `dispersal`, with that lane's id and the
    /// first node of the segment. Without lanes: false, 0, 0 and `position`.
    bool FindClosestPointOnRoad(FVector position, FP dispersal, int& id, int& index,
                                FVector& wpPosition) const;

    /// The same for the middle of the roads.
    FVector FindClosestPointOnRoad(const FVector& position) const;

    /// Whether the ground point is on some road, its boundary included.
    bool IsInWaypoint(const FVector2& position) const;
};

}  // namespace QELM::Engine

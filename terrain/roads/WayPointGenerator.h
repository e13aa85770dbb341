#pragma once

#include <array>
#include <deque>

#include "platform/render/Gizmos.h"
#include "terrain/roads/PathSampler.h"
#include "terrain/roads/RoadGenerator.h"

namespace RoadSystem {

/// A lane as it is authored. Its nodes are those of the road, or additional ones.
struct RawPath {
    NodeVector Nodes;
    std::string Name = "newRoute";
};

/// A lane as "Waypoints.json" holds it: a left and a right point for each step.
struct Waypoints {
    std::vector<std::array<Vector3, 2>> Route;
};

/// The authored lanes of a map. A battle does not read them: it walks those of "Waypoints.json",
/// which is exported from here. A 2-D point is (x, z).
class WayPointGenerator : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<WayPointGenerator>& table);

    /// Starts again with no paths.
    void Init();
    void Init(RoadSystem::RoadGenerator* roadGenerator);
    void ReloadRoadGenerator(RoadSystem::RoadGenerator* roadGenerator) {
        RoadGenerator = roadGenerator;
    }

    /// From now on NodesFromRoad is the road generator's own list, if there is a generator.
    void GetNodesFromRoad();
    std::span<const SharedNode> NodesFromRoad() const;

    /// A stored node becomes the road's, or an additional one, of the same place and radius.
    void UnwrapAndApplyData(
        const std::optional<QM::TerrainData::WayPointDataContainer>& wayPointData);
    QM::TerrainData::WayPointDataContainer WrapData() const;

    RawPath& AddPath() { return RawPaths.emplace_back(); }

    /// `radius` becomes the node's arc radius.
    void AddAdditionalNode(Vector2 position, float radius);
    void RemoveAdditionalNode(int id);
    void MoveAdditionalNode(int id, Vector2 pos);

    // The editor's menu offers these, but changes the node itself.
    void SetCurrentAdditionalNodeRadius() {}
    void SetCurrentAdditionalNodeCurvature() {}

    /// Replaces Paths, unless `dist` is not positive.
    void SamplePaths(float dist);
    Path SamplePath(const NodeVector& nodes, float dist) const;

    /// Paths in order, by name and rounded to two decimals. Throws an InvalidOperationError when
    /// two have one name.
    std::vector<std::pair<std::string, Waypoints>> ConvertToOutputData() const;

    void OnDrawGizmos(Platform::Gizmos& gizmos) const;

    std::deque<RawPath> RawPaths;
    NodeVector AdditionalNodes;
    Platform::Handle<RoadSystem::RoadGenerator> RoadGenerator;
    std::vector<Path> Paths;

    /// The editor's setting for SamplePaths.
    float SampleDistance = 0;
    /// The share of the road's width that a lane takes.
    float RoadResizeScale = 0.9f;
    bool ShowBakedPath = false;
    float BakedPathHeight = 0;

private:
    SharedNode AddStoredNode(const QM::TerrainData::NodeData& data, const Vector3& position);
    SharedNode FindOrAddNode(const QM::TerrainData::NodeData& data, const Vector3& position);

    Platform::Handle<RoadSystem::RoadGenerator> m_nodeSource;
};

}  // namespace RoadSystem

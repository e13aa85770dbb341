#pragma once

#include <optional>

#include "terrain/TerrainData.h"
#include "terrain/roads/Node.h"

namespace RoadSystem {

/// Nodes joined by two-way roads that do not cross, as a graph of half-edges. The lists stay dense:
/// the last entry moves into a slot that is freed.
///
/// An edit that names a missing node, or nodes that are not joined as it needs, does nothing. A
/// 2-D point is (x, z).
class RoadNetwork {
public:
    /// `prevId` is the node to join it to, or -1.
    void AddNode(int prevId, Vector2 pt, float width);
    void MoveNode(int id, Vector2 pt);
    void ConnectNodes(int id1, int id2);
    void DisConnectNodes(int id1, int id2);

    /// Splits the road between the two at its middle.
    void InsertNode(int id1, int id2);

    /// Takes out a dead end, or a node between two neighbours, which end up joined.
    void RemoveNode(int id);

    // Both leave the value alone unless it stays above 0.
    void ChangeNodeRadius(int index, float delta);
    void ChangeNodeArc(int index, float delta);
    void ChangeNodeCenterStatus(int index);

    /// Brings PtList up to date with the nodes.
    void ReSetPtList();

    NodeVector NodeList;
    std::vector<Edge> EdgeList;
    std::vector<Vector3> PtList;

protected:
    void ClearNetwork();

    /// Takes the stored graph as it is. False, with nothing read, when an index is out of range.
    bool ReadNetwork(const QM::TerrainData::RoadDataContainer& data);

    /// Makes the graph anew from the stored nodes and the two ends of each stored edge.
    void RebuildNetwork(const QM::TerrainData::RoadDataContainer& data);
    void WriteNetwork(QM::TerrainData::RoadDataContainer& data) const;

private:
    bool AreTwoNodes(int id1, int id2) const;
    std::optional<int> FindRoad(int from, int to) const;
    void ReadNodes(const QM::TerrainData::RoadDataContainer& data);
    int AppendNode(Node node);
    void AppendEdge(int from, int to, int twin);
    void AppendRoad(int from, int to);
    void RemoveRoad(int edge);
    void RemoveEdge(int slot);
    void RemoveLoneNode(int slot);
    void GrowIfPositive(int index, float Node::*value, float delta);
    void FindNextEdges();
};

}  // namespace RoadSystem

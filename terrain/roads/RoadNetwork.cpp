/*
 * Keeps the network as nodes and directed edges that refer to each other by their slots in
 * NodeList and EdgeList. A road is two edges, each the twin of the other; a node lists the edges
 * that leave it, and an edge names the one that follows it round the face. Edits change the roads
 * first and then work out the next edges again, since these depend on the finished lists. Removal
 * fills the gap with the last element, so an index held by a caller may stand for something else
 * afterwards.
 */
#include "terrain/roads/RoadNetwork.h"

namespace RoadSystem {
namespace {

namespace Data = QM::TerrainData;

// Tests only that the indices are in range, not that they agree with each other. A record with no
// nodes and no edges passes.
bool AreIndicesSound(const Data::RoadDataContainer& data) {
    const auto isEdge = [&](int index) { return IsIndexOf(index, data.EdgesData); };
    const auto isNode = [&](int index) { return IsIndexOf(index, data.NodesData); };
    const auto isSoundEdge = [&](const Data::EdgeData& edge) {
        return isEdge(edge.NextEdgeIndex) && isEdge(edge.TwinEdgeIndex) &&
               isNode(edge.StartNodeIndex) && isNode(edge.EndNodeIndex);
    };
    const auto isSoundNode = [&](const Data::NodeData& node) {
        return std::ranges::all_of(node.EIndexList, isEdge);
    };
    return std::ranges::all_of(data.EdgesData, isSoundEdge) &&
           std::ranges::all_of(data.NodesData, isSoundNode);
}

void Renumber(int& index, int from, int to) {
    index = index == from ? to : index;
}

}  // namespace

// A `prevId` of -1 adds a node without a road; any other index that is not a node adds nothing.
void RoadNetwork::AddNode(int prevId, Vector2 pt, float width) {
    if (prevId != -1 && !IsIndexOf(prevId, NodeList)) {
        return;
    }
    const int id = AppendNode({.PtPos = Platform::FromGround(pt), .Radius = width});
    if (prevId != -1) {
        AppendRoad(prevId, id);
        // Only the edges arriving at the old node can get a new successor. The edge to the new
        // node is already followed by its twin, as AppendEdge sets it and a dead end needs it.
        for (const int leaving : NodeList[prevId]->EList) {
            EdgeList[EdgeList[leaving].TwinEdgeIndex].FindNextEdge(EdgeList, NodeList);
        }
    }
}

void RoadNetwork::MoveNode(int id, Vector2 pt) {
    if (IsIndexOf(id, NodeList)) {
        NodeList[id]->PtPos = Platform::FromGround(pt);
        // The entry in PtList keeps its own height. The next edges are found again because a move
        // can change the order of the roads round a node.
        PtList[id] = Platform::FromGround(pt, PtList[id].y);
        FindNextEdges();
    }
}

void RoadNetwork::ConnectNodes(int id1, int id2) {
    // Refuses a road from a node to itself and a second road between the same two nodes.
    // RebuildNetwork counts on this.
    if (AreTwoNodes(id1, id2) && !FindRoad(id1, id2)) {
        AppendRoad(id1, id2);
        FindNextEdges();
    }
}

void RoadNetwork::DisConnectNodes(int id1, int id2) {
    if (const std::optional<int> edge = FindRoad(id1, id2)) {
        RemoveRoad(*edge);
        FindNextEdges();
    }
}

void RoadNetwork::InsertNode(int id1, int id2) {
    const std::optional<int> there = FindRoad(id1, id2);
    if (!there) {
        return;
    }
    const Node& a = *NodeList[id1];
    const Node& b = *NodeList[id2];
    const int middle = AppendNode({.PtPos = (a.PtPos + b.PtPos) * 0.5f,
                                   .Radius = (a.Radius + b.Radius) / 2,
                                   .TexBlend = (a.TexBlend + b.TexBlend) / 2});
    // Read before the loop, which overwrites this twin index.
    const int back = EdgeList[*there].TwinEdgeIndex;
    // Both old edges now stop at the middle, and each gets a new twin leading back. Splitting
    // edges 0 and 1 between nodes 0 and 1 at a new node 2 makes edge 0 run from 0 to 2 with twin
    // 2, and edge 1 from 1 to 2 with twin 3. The old edges keep their start nodes, so the edge
    // lists of those stay right.
    for (const int arriving : {*there, back}) {
        EdgeList[arriving].EndNodeIndex = middle;
        EdgeList[arriving].TwinEdgeIndex = static_cast<int>(EdgeList.size());
        AppendEdge(middle, EdgeList[arriving].StartNodeIndex, arriving);
    }
    FindNextEdges();
}

void RoadNetwork::RemoveNode(int id) {
    if (!IsIndexOf(id, NodeList)) {
        return;
    }
    std::vector<int>& roads = NodeList[id]->EList;
    // Nodes without roads and junctions of three or more are left alone.
    if (roads.empty() || roads.size() > 2) {
        return;
    }
    const int first = EdgeList[roads.front()].EndNodeIndex;
    const int second = EdgeList[roads.back()].EndNodeIndex;
    // A node between two others is bridged: its last road is moved over to start at the first
    // neighbour. If the neighbours are the same node or already joined, there is nothing to bridge
    // and its roads just go.
    if (first != second && !FindRoad(first, second)) {
        Edge& reused = EdgeList[roads.back()];
        reused.StartNodeIndex = EdgeList[reused.TwinEdgeIndex].EndNodeIndex = first;
        NodeList[first]->EList.push_back(reused.EdgeIndex);
        roads.pop_back();
    }
    // RemoveRoad erases the edge from this very list and may renumber the rest, so the last entry
    // is read anew each time.
    while (!roads.empty()) {
        RemoveRoad(roads.back());
    }
    RemoveLoneNode(id);
    FindNextEdges();
}

void RoadNetwork::ChangeNodeRadius(int index, float delta) {
    GrowIfPositive(index, &Node::Radius, delta);
}

void RoadNetwork::ChangeNodeArc(int index, float delta) {
    GrowIfPositive(index, &Node::ArcRadius, delta);
}

void RoadNetwork::ChangeNodeCenterStatus(int index) {
    if (IsIndexOf(index, NodeList)) {
        NodeList[index]->IsCurveCenter = !NodeList[index]->IsCurveCenter;
    }
}

// Heights that MoveNode kept in PtList give way to those of the nodes.
void RoadNetwork::ReSetPtList() {
    PtList.clear();
    for (const SharedNode& node : NodeList) {
        PtList.push_back(node->PtPos);
    }
}

void RoadNetwork::ClearNetwork() {
    NodeList.clear();
    EdgeList.clear();
    PtList.clear();
}

// A refused record leaves the present network untouched. In an accepted one the next edges are
// taken as stored and not worked out again.
bool RoadNetwork::ReadNetwork(const Data::RoadDataContainer& data) {
    if (!AreIndicesSound(data)) {
        return false;
    }
    ReadNodes(data);
    for (const SharedNode& node : NodeList) {
        node->EList = data.NodesData[node->PtIndex].EIndexList;
    }
    for (const auto& [start, end, next, twin] : data.EdgesData) {
        EdgeList.push_back({static_cast<int>(EdgeList.size()), start, end, next, twin});
    }
    return true;
}

// Uses only the ends of each stored edge. Edges with a wrong end are dropped by ConnectNodes, and
// so is the second edge of a pair, whose road exists by then.
void RoadNetwork::RebuildNetwork(const Data::RoadDataContainer& data) {
    ReadNodes(data);
    for (const Data::EdgeData& edge : data.EdgesData) {
        ConnectNodes(edge.StartNodeIndex, edge.EndNodeIndex);
    }
}

void RoadNetwork::ReadNodes(const Data::RoadDataContainer& data) {
    ClearNetwork();
    for (const Data::NodeData& node : data.NodesData) {
        // The size of NodeList is the index of the node being read, as AppendNode adds one each
        // time. The record needs a point for every node.
        AppendNode({.PtPos = data.PtList[NodeList.size()].ToVector3(),
                    .Radius = node.Radius,
                    .ArcRadius = node.ArcRadius,
                    .IsCurveCenter = node.IsCurveCenter,
                    .TexBlend = node.TexBlend});
    }
}

// No slot numbers are written, because the order of the lists gives them back. The lists in `data`
// should be empty, as this appends.
void RoadNetwork::WriteNetwork(Data::RoadDataContainer& data) const {
    for (const Edge& edge : EdgeList) {
        data.EdgesData.push_back(
            {edge.StartNodeIndex, edge.EndNodeIndex, edge.NextEdgeIndex, edge.TwinEdgeIndex});
    }
    for (const SharedNode& node : NodeList) {
        data.NodesData.push_back(
            {node->Radius, node->ArcRadius, node->IsCurveCenter, node->EList, node->TexBlend});
    }
    std::ranges::transform(PtList, std::back_inserter(data.PtList), Data::FVector3::From);
}

bool RoadNetwork::AreTwoNodes(int id1, int id2) const {
    return id1 != id2 && IsIndexOf(id1, NodeList) && IsIndexOf(id2, NodeList);
}

std::optional<int> RoadNetwork::FindRoad(int from, int to) const {
    if (AreTwoNodes(from, to)) {
        for (const int edge : NodeList[from]->EList) {
            if (EdgeList[edge].EndNodeIndex == to) {
                return edge;
            }
        }
    }
    return std::nullopt;
}

int RoadNetwork::AppendNode(Node node) {
    node.PtIndex = static_cast<int>(NodeList.size());
    PtList.push_back(node.PtPos);
    return NodeList.emplace_back(std::make_shared<Node>(std::move(node)))->PtIndex;
}

// The next edge starts out as the twin, which is a turn back at the end node. The twin's slot may
// not be filled yet: with 4 edges, AppendRoad adds 4 with twin 5 and then 5 with twin 4.
void RoadNetwork::AppendEdge(int from, int to, int twin) {
    const int index = static_cast<int>(EdgeList.size());
    EdgeList.push_back({index, from, to, twin, twin});
    NodeList[from]->EList.push_back(index);
}

void RoadNetwork::AppendRoad(int from, int to) {
    const int there = static_cast<int>(EdgeList.size());
    AppendEdge(from, to, there + 1);
    AppendEdge(to, from, there);
}

void RoadNetwork::RemoveRoad(int edge) {
    // The higher slot goes first, so that the lower one is not the one that moves.
    const int twin = EdgeList[edge].TwinEdgeIndex;
    RemoveEdge(std::max(edge, twin));
    // A stored edge can name itself as its twin. Removing its slot again would take the edge that
    // has just moved there.
    if (twin != edge) {
        RemoveEdge(std::min(edge, twin));
    }
}

// Next edges are not renumbered here, so callers run FindNextEdges once their removals are done.
void RoadNetwork::RemoveEdge(int slot) {
    const int last = static_cast<int>(EdgeList.size()) - 1;
    EdgeList[slot] = EdgeList.back();
    EdgeList[slot].EdgeIndex = slot;
    EdgeList.pop_back();
    for (Edge& edge : EdgeList) {
        Renumber(edge.TwinEdgeIndex, last, slot);
    }
    for (const SharedNode& node : NodeList) {
        // Erasing has to come before renaming, or the moved edge, which takes over this number,
        // would be erased too.
        std::erase(node->EList, slot);
        std::ranges::replace(node->EList, last, slot);
    }
}

// No edge may still start or end at the node, since it would then point to the one moved into its
// slot.
void RoadNetwork::RemoveLoneNode(int slot) {
    const int last = static_cast<int>(NodeList.size()) - 1;
    NodeList[slot] = NodeList.back();
    NodeList[slot]->PtIndex = slot;
    PtList[slot] = PtList.back();
    NodeList.pop_back();
    PtList.pop_back();
    for (Edge& edge : EdgeList) {
        Renumber(edge.StartNodeIndex, last, slot);
        Renumber(edge.EndNodeIndex, last, slot);
    }
}

void RoadNetwork::GrowIfPositive(int index, float Node::*value, float delta) {
    // A change that would reach 0 or less is dropped whole, not cut short: 0.5 with a delta of
    // -0.5 stays 0.5.
    if (IsIndexOf(index, NodeList) && (*NodeList[index]).*value + delta > 0) {
        (*NodeList[index]).*value += delta;
    }
}

void RoadNetwork::FindNextEdges() {
    for (Edge& edge : EdgeList) {
        edge.FindNextEdge(EdgeList, NodeList);
    }
}

}  // namespace RoadSystem

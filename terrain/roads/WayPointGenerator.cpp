#include "terrain/roads/WayPointGenerator.h"

#include "terrain/TerrainFile.h"

namespace RoadSystem {
namespace {

namespace Data = QM::TerrainData;

void WriteNodes(const NodeVector& nodes, std::vector<Data::NodeData>& records,
                std::vector<Data::FVector3>& positions) {
    for (const SharedNode& node : nodes) {
        records.push_back({node->Radius, node->ArcRadius, node->IsCurveCenter});
        positions.push_back(Data::FVector3::From(node->PtPos));
    }
}

Vector3 Rounded(const Vector3& point) {
    return {Data::RoundForExport(point.x), Data::RoundForExport(point.y),
            Data::RoundForExport(point.z)};
}

void DrawLane(const Path& lane, const Vector3& lift, Platform::Gizmos& gizmos) {
    Vector3 lastMiddle = lane.Locations.front();
    for (int i = 1; i < lane.PtCount; ++i) {
        const Vector3 middle = (lane.LeftPts[i] + lane.RightPts[i]) * 0.5f;
        gizmos.Tint = Platform::Color::Cyan;
        gizmos.DrawLine(lane.LeftPts[i - 1] + lift, lane.LeftPts[i] + lift);
        gizmos.DrawLine(lane.RightPts[i - 1] + lift, lane.RightPts[i] + lift);
        gizmos.Tint = Platform::Color::White;
        for (const Vector3& end : {lastMiddle, lane.LeftPts[i], lane.RightPts[i]}) {
            gizmos.DrawLine(middle + lift, end + lift);
        }
        lastMiddle = middle;
    }
}

}  // namespace

void WayPointGenerator::Describe(Platform::FieldTable<WayPointGenerator>& table) {
    table.Field("RoadGenerator", &WayPointGenerator::RoadGenerator)
        .Field("SampleDistance", &WayPointGenerator::SampleDistance)
        .Field("RoadResizeScale", &WayPointGenerator::RoadResizeScale)
        .Field("ShowBakedPath", &WayPointGenerator::ShowBakedPath)
        .Field("BakedPathHeight", &WayPointGenerator::BakedPathHeight);
}

void WayPointGenerator::Init() {
    RawPaths.clear();
    AdditionalNodes.clear();
    Paths.clear();
}

void WayPointGenerator::Init(RoadSystem::RoadGenerator* roadGenerator) {
    Init();
    RoadGenerator = roadGenerator;
}

void WayPointGenerator::GetNodesFromRoad() {
    if (RoadGenerator) {
        m_nodeSource = RoadGenerator;
    }
}

std::span<const SharedNode> WayPointGenerator::NodesFromRoad() const {
    return m_nodeSource ? m_nodeSource->NodeList : std::span<const SharedNode>();
}

void WayPointGenerator::UnwrapAndApplyData(
    const std::optional<Data::WayPointDataContainer>& wayPointData) {
    Init();
    if (!wayPointData) {
        return;
    }
    const Data::WayPointDataContainer& data = *wayPointData;
    Data::TerrainFile::Check(data);
    for (size_t i = 0; i < data.AdditionalNodesData.size(); ++i) {
        AddStoredNode(data.AdditionalNodesData[i], data.AdditionalNodesLocData[i].ToVector3());
    }
    RoadGenerator = Platform::SceneObject::FindComponent<RoadSystem::RoadGenerator>();
    for (size_t p = 0; p < data.RawPathesData.size(); ++p) {
        RawPath& path = AddPath();
        path.Name = data.PathNameData[p];
        for (size_t i = 0; i < data.RawPathesData[p].size(); ++i) {
            path.Nodes.push_back(
                FindOrAddNode(data.RawPathesData[p][i], data.RawPathesLocData[p][i].ToVector3()));
        }
    }
}

SharedNode WayPointGenerator::AddStoredNode(const Data::NodeData& data, const Vector3& position) {
    return AdditionalNodes.emplace_back(
        std::make_shared<Node>(Node{.PtPos = position,
                                    .Radius = data.Radius,
                                    .ArcRadius = data.ArcRadius,
                                    .IsCurveCenter = data.IsCurveCenter}));
}

SharedNode WayPointGenerator::FindOrAddNode(const Data::NodeData& data, const Vector3& position) {
    const auto findIn = [&](const NodeVector& nodes) {
        const auto found = std::ranges::find_if(nodes, [&](const SharedNode& node) {
            return Platform::Approximately(node->PtPos, position) && node->Radius == data.Radius;
        });
        return found == nodes.end() ? nullptr : *found;
    };
    SharedNode node = RoadGenerator ? findIn(RoadGenerator->NodeList) : nullptr;
    node = node ? node : findIn(AdditionalNodes);
    return node ? node : AddStoredNode(data, position);
}

Data::WayPointDataContainer WayPointGenerator::WrapData() const {
    Data::WayPointDataContainer data;
    for (const RawPath& path : RawPaths) {
        data.PathNameData.push_back(path.Name);
        WriteNodes(path.Nodes, data.RawPathesData.emplace_back(),
                   data.RawPathesLocData.emplace_back());
    }
    WriteNodes(AdditionalNodes, data.AdditionalNodesData, data.AdditionalNodesLocData);
    return data;
}

void WayPointGenerator::AddAdditionalNode(Vector2 position, float radius) {
    AdditionalNodes.push_back(
        std::make_shared<Node>(Node{.PtPos = Platform::FromGround(position), .ArcRadius = radius}));
}

void WayPointGenerator::RemoveAdditionalNode(int id) {
    if (IsIndexOf(id, AdditionalNodes)) {
        AdditionalNodes.erase(AdditionalNodes.begin() + id);
    }
}

void WayPointGenerator::MoveAdditionalNode(int id, Vector2 pos) {
    if (IsIndexOf(id, AdditionalNodes)) {
        AdditionalNodes[id]->PtPos = Platform::FromGround(pos);
    }
}

void WayPointGenerator::SamplePaths(float dist) {
    if (dist > 0) {
        Paths.clear();
        for (const RawPath& raw : RawPaths) {
            Paths.emplace_back(SamplePath(raw.Nodes, dist)).Name = raw.Name;
        }
    }
}

Path WayPointGenerator::SamplePath(const NodeVector& nodes, float dist) const {
    return PathSampler::SamplePath(nodes, dist, RoadResizeScale);
}

std::vector<std::pair<std::string, Waypoints>> WayPointGenerator::ConvertToOutputData() const {
    std::vector<std::pair<std::string, Waypoints>> lanes;
    for (const Path& path : Paths) {
        if (std::ranges::count(Paths, path.Name, &Path::Name) > 1) {
            throw Platform::InvalidOperationError(
                fmt::format("Two lanes are named \"{}\".", path.Name));
        }
        Waypoints& lane = lanes.emplace_back(path.Name, Waypoints()).second;
        for (int i = 0; i < path.PtCount; ++i) {
            lane.Route.push_back({Rounded(path.LeftPts[i]), Rounded(path.RightPts[i])});
        }
    }
    return lanes;
}

void WayPointGenerator::OnDrawGizmos(Platform::Gizmos& gizmos) const {
    for (const Path& lane : Paths) {
        if (ShowBakedPath && lane.PtCount > 0) {
            DrawLane(lane, Up * BakedPathHeight, gizmos);
        }
    }
}

}  // namespace RoadSystem

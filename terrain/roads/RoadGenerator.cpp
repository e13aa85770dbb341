/*
 * Turns the road network into scene objects: a body and one or two borders for each contour. A
 * saved record fills the settings and the network, each contour is then sampled once into a strip,
 * and body and borders are all built from that strip, so they share the road's edge. New meshes
 * are not on the ground until ProjectAllMesh has run, so every rebuild here is followed by a
 * projection. The objects of an earlier build are retired first, which empties their renderers,
 * and are destroyed in a separate step.
 */
#include "terrain/roads/RoadGenerator.h"

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "terrain/TerrainFile.h"

namespace RoadSystem {
namespace {

namespace Data = QM::TerrainData;

// The walk in GenerateContour takes at most this many edges, so a chain that never comes back to
// its start still ends. A contour that closes on exactly 501 edges counts as closed.
constexpr int MostEdgesInAContour = 501;
constexpr float SampleSpacing = 0.5f;
constexpr int SamplesOnHalfACorner = 3;

// Heights above the ground.
constexpr float BodyLift = 0.004f;
// Slightly above the body, so that the two do not share a plane where they overlap.
constexpr float BorderLift = 0.005f;

/// The first border has a middle row, for FirstBorderCenterHeight to raise.
constexpr int FirstBorderSubdiv = 2;

// A zero in a record means that the setting keeps its present value.
void TakeUnlessZero(float value, float& setting) {
    setting = value != 0 ? value : setting;
}

void SetOnAll(const NodeVector& nodes, float Node::*member, float value) {
    if (value > 0) {
        for (const SharedNode& node : nodes) {
            (*node).*member = value;
        }
    }
}

}  // namespace

void RoadGenerator::Describe(Platform::FieldTable<RoadGenerator>& table) {
    table.Field("RandomSeed", &RoadGenerator::RandomSeed)
        .Field("NodeSize", &RoadGenerator::NodeSize)
        .Field("NodeCurvature", &RoadGenerator::NodeCurvature)
        .Field("BodyMaterial", &RoadGenerator::BodyMaterial)
        .Field("BorderMaterial", &RoadGenerator::BorderMaterial)
        .Field("SecondBorderMaterial", &RoadGenerator::SecondBorderMaterial);
}

void RoadGenerator::Init() {
    ClearNetwork();
    // Retiring has to come before destroying, because it moves the current objects to the list
    // that DestoryPreviousRoad works through.
    RetireMeshes();
    DestoryPreviousRoad();
    IsInitiated = true;
}

void RoadGenerator::OnDestroy() {
    RetireMeshes();
    DestoryPreviousRoad();
}

void RoadGenerator::UnwrapAndApplyData(const std::optional<Data::RoadDataContainer>& roadData) {
    Init();
    if (!roadData) {
        return;
    }
    Data::TerrainFile::Check(*roadData);
    ReadBorderSettings(*roadData);
    bool isSound = ReadNetwork(*roadData);
    if (isSound) {
        isSound = ReGenerateAllMesh();
        ProjectAllMesh();
    }
    // Reached with an index out of range, and also when a contour did not close. In the second
    // case the meshes already built stay, and only the network is linked afresh from the record's
    // nodes and edge ends.
    if (!isSound) {
        RebuildNetwork(*roadData);
    }
}

void RoadGenerator::ReadBorderSettings(const Data::RoadBorderData& data) {
    TakeUnlessZero(data.BorderUvScale, BorderUvScale);
    TakeUnlessZero(data.FirstBorderCenterHeight, FirstBorderCenterHeight);
    // The widths are taken as a pair: with 0 outside and 0.5 inside both are copied, and the 0 is
    // a real width. Only two zeros leave the present widths alone.
    if (data.BorderInner != 0 || data.BorderOuter != 0) {
        BorderInnerWidth = data.BorderInner;
        BorderOuterWidth = data.BorderOuter;
    }
    if (data.UseSecondBorder) {
        UseSecondBorder = true;
        SecondBorderInnerWidth = data.SecondBorderInner;
        SecondBorderOuterWidth = data.SecondBorderOuter;
        TakeUnlessZero(data.SecondBorderUvScale, SecondBorderUvScale);
    }
}

Data::RoadDataContainer RoadGenerator::WarpData() const {
    Data::RoadDataContainer data;
    WriteNetwork(data);
    data.BorderOuter = BorderOuterWidth;
    data.BorderInner = BorderInnerWidth;
    data.BorderUvScale = BorderUvScale;
    data.FirstBorderCenterHeight = FirstBorderCenterHeight;
    data.UseSecondBorder = UseSecondBorder;
    data.SecondBorderOuter = SecondBorderOuterWidth;
    data.SecondBorderInner = SecondBorderInnerWidth;
    data.SecondBorderUvScale = SecondBorderUvScale;
    return data;
}

void RoadGenerator::ChangeAllNodeRadius() {
    SetOnAll(NodeList, &Node::Radius, NodeSize);
}

void RoadGenerator::ChangeAllNodeArc() {
    SetOnAll(NodeList, &Node::ArcRadius, NodeCurvature);
}

void RoadGenerator::ResetAllBoraderParameter(
    const std::optional<Data::RoadBorderData>& borderData) {
    // Without a record the second border stays on or off as it was, and just its widths and scale
    // go back to the defaults. Unlike in ReadBorderSettings, zeros in a record are copied.
    const Data::RoadBorderData data =
        borderData.value_or(Data::RoadBorderData{.BorderOuter = 0.3f,
                                                 .BorderInner = 0.3f,
                                                 .BorderUvScale = 0.15f,
                                                 .UseSecondBorder = UseSecondBorder,
                                                 .SecondBorderOuter = 0,
                                                 .SecondBorderInner = 0.5f,
                                                 .SecondBorderUvScale = 0.5f});
    BorderOuterWidth = data.BorderOuter;
    BorderInnerWidth = data.BorderInner;
    BorderUvScale = data.BorderUvScale;
    UseSecondBorder = data.UseSecondBorder;
    SecondBorderOuterWidth = data.SecondBorderOuter;
    SecondBorderInnerWidth = data.SecondBorderInner;
    SecondBorderUvScale = data.SecondBorderUvScale;
}

// A change noted before Init is not lost: the flag is cleared only once the meshes have been
// rebuilt.
void RoadGenerator::CheckAndPerformRegenerate() {
    if (m_isNeedRegenerate && IsInitiated) {
        ReSetPtList();
        ReGenerateAllMesh();
        ProjectAllMesh();
        m_isNeedRegenerate = false;
    }
}

bool RoadGenerator::ReGenerateAllMesh() {
    RetireMeshes();
    // Sized to the edges before the first walk, because GenerateContour looks edges up in it by
    // index.
    m_isEdgeCalculated.assign(EdgeList.size(), false);
    bool allClosed = true;
    int subMeshCount = 0;
    for (int edge = 0; NodeList.size() >= 2 && IsIndexOf(edge, EdgeList); ++edge) {
        // A walk marks the edges it passes, so an unmarked edge starts a new contour. With a
        // single road, the walk from edge 0 also takes edge 1, and one set of meshes is built.
        if (!m_isEdgeCalculated[edge]) {
            allClosed &= ReGenerateSubMesh(subMeshCount++, edge);
        }
    }
    return allClosed;
}

bool RoadGenerator::ReGenerateSubMesh(int subMeshIndex, int startEdgeIndex) {
    bool isSuccess = true;
    const RoadMeshes::Contour contour = GenerateContour(startEdgeIndex, isSuccess);
    const std::vector<Util::Corner> corners =
        RoadMeshes::GetCurveCtrlPts(contour, RoadMeshes::OffsetContour(contour, 0));
    const Util::Strip strip =
        RoadMeshes::SampleContour(corners, SampleSpacing, SamplesOnHalfACorner);

    DrawMesh(strip, subMeshIndex);
    DrawBoraderMesh(strip, BorderMaterial,
                    {BorderOuterWidth, BorderInnerWidth, BorderUvScale, FirstBorderSubdiv},
                    subMeshIndex, "first", m_borderMeshList);
    if (UseSecondBorder) {
        DrawBoraderMesh(strip, SecondBorderMaterial,
                        {SecondBorderOuterWidth, SecondBorderInnerWidth, SecondBorderUvScale, 1},
                        subMeshIndex, "second", m_secondBorderMeshList);
    }
    return isSuccess;
}

// Follows the next edges from the start and collects the node at the end of each. Take two nodes
// joined by edge 0, from 0 to 1, and edge 1, from 1 to 0: each is followed by its twin, so the
// walk gives nodes 1, 1, 0, 0 and stops when the index is 0 again. The pointers are borrowed from
// NodeList, so the contour must not outlive those nodes.
RoadMeshes::Contour RoadGenerator::GenerateContour(int edgeStartId, bool& isSuccess) {
    RoadMeshes::Contour contour;
    int index = edgeStartId;
    // The count lets the first step through, as the index still equals the start then.
    for (int taken = 0; taken == 0 || index != edgeStartId; ++taken) {
        // An edge that is already marked shows that the chain has run into itself or into an
        // earlier contour without returning to its start.
        if (m_isEdgeCalculated[index] || taken == MostEdgesInAContour) {
            isSuccess = false;
            break;
        }
        m_isEdgeCalculated[index] = true;
        const Edge& edge = EdgeList[index];
        contour.push_back(NodeList[edge.EndNodeIndex].get());
        index = edge.NextEdgeIndex;
        if (!IsIndexOf(index, EdgeList)) {
            Platform::Log::Error("Reference to non-existing edge");
            break;
        }
        // The road turns back here, and its two sides need a corner each. BoundRoundings later
        // joins them into the cap.
        if (index == edge.TwinEdgeIndex) {
            contour.push_back(contour.back());
        }
    }
    return contour;
}

void RoadGenerator::DrawMesh(const Util::Strip& strip, int subMeshIndex) {
    Show(fmt::format("body{}", subMeshIndex), BodyLift,
         RoadMeshes::CollectectBodyMeshData(strip, 1), BodyMaterial, m_bodyMeshList);
}

void RoadGenerator::DrawBoraderMesh(const Util::Strip& strip, const SharedMaterial& mat,
                                    const RoadMeshes::BorderStyle& style, int subMeshIndex,
                                    std::string_view borderName, MeshList& meshList) {
    // The centre height is 0 at this stage, because ProjectBorderMesh sets the rise of the middle
    // row once the ground below it is known.
    Show(fmt::format("{}border{}", borderName, subMeshIndex), BorderLift,
         RoadMeshes::CollectBorderMeshData(strip, style, 0, RandomSeed), mat, meshList);
}

// The list and the renderer hold the same mesh, so what ProjectAllMesh does to the lists shows in
// the scene. The lift belongs to the object and not to the vertices, so it survives the
// projection, which overwrites vertex positions.
void RoadGenerator::Show(std::string name, float lift, Platform::MeshData data,
                         const SharedMaterial& material, MeshList& meshList) {
    Platform::SceneObject& container =
        Platform::SceneObject::Create(std::move(name), &GetTransform());
    container.GetTransform().SetLocalPosition(Up * lift);
    auto& renderer = container.AddComponent<Platform::MeshRenderer>();
    renderer.SetSharedMaterial(material);
    renderer.SetSharedMesh(
        meshList.emplace_back(std::make_shared<Platform::Mesh>(std::move(data))));
    m_meshContainerList.emplace_back(container);
}

void RoadGenerator::ProjectAllMesh() {
    for (const MeshList* level : {&m_bodyMeshList, &m_secondBorderMeshList}) {
        for (const auto& mesh : *level) {
            RoadMeshes::ProjectMeshToTerrain(*mesh);
        }
    }
    // The subdivision must be the one the first border was built with, since the rows are told
    // apart by dividing the vertex count.
    for (const auto& mesh : m_borderMeshList) {
        RoadMeshes::ProjectBorderMesh(*mesh, FirstBorderSubdiv, FirstBorderCenterHeight);
    }
}

void RoadGenerator::RetireMeshes() {
    for (const auto& container : std::exchange(m_meshContainerList, {})) {
        // The object may be gone already, so the handle is tested first. Emptying the renderer
        // takes the old road out of sight while its object still waits to be destroyed.
        if (auto* renderer =
                container ? container->GetComponent<Platform::MeshRenderer>() : nullptr) {
            renderer->SetSharedMesh(nullptr);
        }
        m_toDestoryList.push_back(container);
    }
    m_bodyMeshList.clear();
    m_borderMeshList.clear();
    m_secondBorderMeshList.clear();
}

void RoadGenerator::DestoryPreviousRoad() {
    for (const auto& container : std::exchange(m_toDestoryList, {})) {
        Platform::DestroyNow(container);
    }
}

}  // namespace RoadSystem

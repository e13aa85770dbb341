#pragma once

#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "terrain/roads/RoadMeshes.h"
#include "terrain/roads/RoadNetwork.h"

namespace RoadSystem {

/// A road network that shows itself: a body and one or two borders along every face, draped over
/// the terrain's colliders. Its object stands at the map's origin. Edits show only after the next
/// regeneration.
class RoadGenerator : public Platform::Component, public RoadNetwork {
public:
    using SharedMaterial = std::shared_ptr<Platform::Material>;

    static void Describe(Platform::FieldTable<RoadGenerator>& table);

    /// Starts again with no roads; the settings stay.
    void Init();

    /// Reads the network and builds its meshes. One with a wrong index is rebuilt from its nodes
    /// and gets none.
    void UnwrapAndApplyData(const std::optional<QM::TerrainData::RoadDataContainer>& roadData);
    QM::TerrainData::RoadDataContainer WarpData() const;

    // These give every node NodeSize or NodeCurvature, if that is above 0.
    void ChangeAllNodeRadius();
    void ChangeAllNodeArc();

    /// Takes the record's border settings, or without one the default widths and scales. The
    /// centre height stays.
    void ResetAllBoraderParameter(const std::optional<QM::TerrainData::RoadBorderData>& borderData);

    /// For the editor to call when it has changed a field.
    void OnValidate() { m_isNeedRegenerate = true; }
    void CheckAndPerformRegenerate();

    /// False when a contour did not close; its meshes are built all the same. The old meshes go at
    /// once, and their objects with DestoryPreviousRoad.
    bool ReGenerateAllMesh();
    void ProjectAllMesh();
    void DestoryPreviousRoad();

    /// Picks the variant of the border's texture.
    int RandomSeed = 20180103;
    float NodeSize = 1;
    float NodeCurvature = 0.5f;

    SharedMaterial BodyMaterial;
    SharedMaterial BorderMaterial;
    SharedMaterial SecondBorderMaterial;

    float BorderOuterWidth = 0.3f;
    float BorderInnerWidth = 0.3f;
    float BorderUvScale = 0.15f;
    /// How high the middle of the first border rises.
    float FirstBorderCenterHeight = 0.01f;

    bool UseSecondBorder = false;
    float SecondBorderOuterWidth = 0;
    float SecondBorderInnerWidth = 0.5f;
    float SecondBorderUvScale = 0.5f;

    bool IsInitiated = false;

protected:
    void OnDestroy() override;

private:
    using MeshList = std::vector<std::shared_ptr<Platform::Mesh>>;

    void ReadBorderSettings(const QM::TerrainData::RoadBorderData& data);
    bool ReGenerateSubMesh(int subMeshIndex, int startEdgeIndex);
    RoadMeshes::Contour GenerateContour(int edgeStartId, bool& isSuccess);
    void DrawMesh(const Util::Strip& strip, int subMeshIndex);
    void DrawBoraderMesh(const Util::Strip& strip, const SharedMaterial& mat,
                         const RoadMeshes::BorderStyle& style, int subMeshIndex,
                         std::string_view borderName, MeshList& meshList);
    void Show(std::string name, float lift, Platform::MeshData data, const SharedMaterial& material,
              MeshList& meshList);
    void RetireMeshes();

    bool m_isNeedRegenerate = false;
    std::vector<bool> m_isEdgeCalculated;

    MeshList m_bodyMeshList;
    MeshList m_borderMeshList;
    MeshList m_secondBorderMeshList;
    std::vector<Platform::Handle<Platform::SceneObject>> m_meshContainerList;
    std::vector<Platform::Handle<Platform::SceneObject>> m_toDestoryList;
};

}  // namespace RoadSystem

#pragma once

#include <optional>

#include "platform/render/Gizmos.h"
#include "terrain/props/PropItem.h"

namespace TileSystem {

/// A run of pieces between two points, such as a fence: an end piece at either, and as many middle
/// pieces as fit, stretched to close the gap. Pieces are modelled along z.
class ModularPropCollection {
public:
    /// Takes the first mesh of each template.
    void UpdateMeshes();

    /// Takes SpaceDistance and EndPropSize from those meshes.
    void UpdateDimentionParameters();

    /// Lays the pieces out. It needs both templates, and a middle piece of some length.
    void UpdatePropsList();
    void DrawPreview(Platform::Gizmos& gizmos) const;

    Vector3 StartPos{0};
    Vector3 EndPos{0};
    float EndPropYOffset = 0;
    float MiddlePropYOffset = 0;
    std::optional<PropItemData> PropPrefabEnd;
    std::optional<PropItemData> PropPrefabMiddle;

    std::vector<Vector3> MiddlePropPositions;
    std::vector<Vector3> EndPropPositions;
    std::vector<Quaternion> MiddlePropRotations;
    std::vector<Quaternion> EndPropRotations;
    float MiddlePropZScale = 1;
    float MiddlePropXScale = 1;

    /// How far an end piece reaches into the run, and the length of a middle piece.
    float EndPropSize = 0;
    float SpaceDistance = 0;
    int UnitCount = 0;

private:
    std::shared_ptr<Platform::Mesh> m_endPropMesh;
    std::shared_ptr<Platform::Mesh> m_middleProMesh;
};

}  // namespace TileSystem

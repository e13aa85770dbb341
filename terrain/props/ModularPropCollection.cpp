/*
 * Works out where the pieces of a run stand, how they are turned and how far the middle ones are
 * stretched, and draws the result as a preview. UpdatePropsList goes through it in order: meshes
 * from the templates, sizes from the meshes, then the layout from the sizes, each step reading
 * fields that the one before has set. DrawPreview uses the meshes and lists as they were left, so
 * a change of StartPos or EndPos shows after the next UpdatePropsList.
 */
#include "terrain/props/ModularPropCollection.h"

#include "platform/render/MeshRenderer.h"

namespace TileSystem {
namespace {

using Platform::Direction::Up;

std::shared_ptr<Platform::Mesh> FirstMeshOf(const std::optional<PropItemData>& piece) {
    if (!piece || !piece->SourcePrefab) {
        return nullptr;
    }
    const auto* renderer =
        piece->SourcePrefab->Root().GetComponentInChildren<Platform::MeshRenderer>();
    return renderer ? renderer->SharedMesh() : nullptr;
}

}  // namespace

void ModularPropCollection::UpdateMeshes() {
    m_endPropMesh = FirstMeshOf(PropPrefabEnd);
    m_middleProMesh = FirstMeshOf(PropPrefabMiddle);
}

void ModularPropCollection::UpdateDimentionParameters() {
    // Without a mesh the size set earlier stays in force.
    if (m_middleProMesh) {
        SpaceDistance = m_middleProMesh->LocalBounds().Size().z;
    }
    if (m_endPropMesh) {
        // This is the reach from the piece's origin towards +z, not its full length; a mesh wholly
        // behind its origin reaches 0.
        EndPropSize = std::max(m_endPropMesh->LocalBounds().Max.z, 0.0f);
    }
}

void ModularPropCollection::UpdatePropsList() {
    if (!PropPrefabEnd || !PropPrefabMiddle) {
        return;
    }
    UpdateMeshes();
    UpdateDimentionParameters();
    // Put as a negation so that NaN is turned away as well. The earlier layout then stays.
    if (!(SpaceDistance > 0)) {
        return;
    }
    // For points 10 apart, EndPropSize 0.5 and SpaceDistance 2, 9 is left to fill: 4 pieces, each
    // 2.25 long, at a stretch of 1.125.
    const float totalLength = Platform::Distance(StartPos, EndPos) - 2 * EndPropSize;
    const Vector3 direction = Normalized(EndPos - StartPos);
    // The length is negative when the end pieces alone overfill the run; the count is then 0, and
    // the stretch stays 1.
    UnitCount = std::max(Platform::FloorToInt(totalLength / SpaceDistance), 0);
    const float step = UnitCount > 0 ? totalLength / UnitCount : SpaceDistance;
    MiddlePropZScale = step / SpaceDistance;

    const Quaternion forward = Platform::LookRotation(direction);
    EndPropPositions = {StartPos + Up * EndPropYOffset, EndPos + Up * EndPropYOffset};
    // The far end piece faces back along the run.
    EndPropRotations = {forward, Platform::LookRotation(-direction)};
    MiddlePropRotations.assign(UnitCount, forward);
    MiddlePropPositions.clear();
    for (int i = 0; i < UnitCount; ++i) {
        // Pieces are placed by their middle. In the example above they stand at 1.625, 3.875,
        // 6.125 and 8.375, and the last ends at 9.5, where the end piece begins.
        MiddlePropPositions.push_back(StartPos + direction * (step / 2 + step * i + EndPropSize) +
                                      Up * MiddlePropYOffset);
    }
}

void ModularPropCollection::DrawPreview(Platform::Gizmos& gizmos) const {
    if (!m_endPropMesh || !m_middleProMesh) {
        return;
    }
    const auto draw = [&](const Platform::Mesh& mesh, const auto& positions, const auto& rotations,
                          float stretch) {
        for (size_t i = 0; i < positions.size(); ++i) {
            gizmos.DrawMesh(mesh, Platform::Compose(positions[i], rotations.at(i),
                                                    {MiddlePropXScale, 1, stretch}));
        }
    };
    draw(*m_endPropMesh, EndPropPositions, EndPropRotations, 1);
    draw(*m_middleProMesh, MiddlePropPositions, MiddlePropRotations, MiddlePropZScale);
}

}  // namespace TileSystem

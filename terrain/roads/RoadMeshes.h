#pragma once

#include <span>

#include "platform/render/Mesh.h"
#include "terrain/roads/Util.h"

/// The meshes along one contour, which is the ring of nodes round a face of the network. They cover
/// the half of each road that lies towards the face.
namespace RoadSystem::RoadMeshes {

/// A dead end is in it twice.
using Contour = std::vector<const Node*>;

struct BorderStyle {
    /// How far it reaches outside and inside the road's edge.
    float OuterWidth;
    float InnerWidth;
    /// Texture pieces to a unit of length.
    float UvScale;
    /// Rows of quads from outside to inside.
    int Subdiv;
};

/// The road's edge: each node moved into the face by its radius and `expansion`, mitred at corners.
std::vector<Vector3> OffsetContour(const Contour& contour, float expansion);

/// Where each corner's rounding begins and ends.
std::vector<Util::Corner> GetCurveCtrlPts(const Contour& contour,
                                          std::span<const Vector3> offsetContour);

Util::Strip SampleContour(std::span<const Util::Corner> corners, float deltaLength, int segCount);

/// v runs from 0 on the centre line to 1 at the edge.
Platform::MeshData CollectectBodyMeshData(const Util::Strip& strip, int subdiv);

/// v runs from 0 outside to 1 inside. The texture holds three variants side by side, of which
/// `randomSeed` picks the one that every piece starts from.
Platform::MeshData CollectBorderMeshData(const Util::Strip& strip, const BorderStyle& style,
                                         float centerHeight, int randomSeed);

// Both drop each vertex onto the colliders of the terrain layer; one that finds none stays. A
// border's rows between the first and the last then rise by `centerOffset`.
void ProjectMeshToTerrain(Platform::Mesh& mesh);
void ProjectBorderMesh(Platform::Mesh& mesh, int subdiv, float centerOffset);

}  // namespace RoadSystem::RoadMeshes

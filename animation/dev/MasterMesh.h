#pragma once

#include "animation/Types.h"
#include "platform/render/MeshData.h"

namespace QM_AnimationSystem {

/// Many copies of a skinned mesh in one, for "Unlit/SkinnedMeshUnlit" to place one by one.
struct MasterMesh {
    /// Two bones and their weights go into Data0, and the copy's number times RedStep into the red
    /// of its colour. Throws an ArgumentError for a source of more than VertLimit vertices.
    Platform::MeshData Build(const Platform::MeshData& source) const;

    /// Tells a material how to find each copy's part of "_ArrayTrans".
    void Prepare(Material& material, int boneCount) const;

    int SubCount;
    /// Vertex slots for each copy.
    int VertLimit;
    float RedStep;
};

}  // namespace QM_AnimationSystem

/*
 * Repeats a source mesh into one large mesh with equally many vertex slots for each copy. Build
 * fills the channels slot by slot and shifts the indices to match; Prepare gives the material the
 * numbers that belong to that layout.
 */
#include "animation/dev/MasterMesh.h"

#include "platform/core/Errors.h"
#include "platform/render/Material.h"

namespace QM_AnimationSystem {
namespace {

template <typename T>
T ValueAt(const std::vector<T>& channel, int vertex, const T& otherwise = T(0)) {
    // A slot past the end of a channel takes the fallback, which serves both missing channels and
    // padding.
    const T* value = EntryAt(channel, vertex);
    return value ? *value : otherwise;
}

Vector4 BonesAndWeights(const Platform::MeshData& source, int vertex) {
    const Vector4 bones = ValueAt(source.Data0, vertex);
    // Without weights, real vertices follow their first bone entirely, while padding slots keep
    // zero weights.
    const bool isRigid = source.Data1.empty() && vertex < std::ssize(source.Positions);
    const Vector4 weights = isRigid ? Vector4(1, 0, 0, 0) : ValueAt(source.Data1, vertex);
    return {bones.x, bones.y, weights.x, weights.y};
}

}  // namespace

Platform::MeshData MasterMesh::Build(const Platform::MeshData& source) const {
    if (std::ssize(source.Positions) > VertLimit) {
        throw Platform::ArgumentError(fmt::format("A mesh of {} vertices does not fit {} slots.",
                                                  source.Positions.size(), VertLimit));
    }
    Platform::MeshData master;
    for (int copy = 0; copy < SubCount; ++copy) {
        // A source of 300 vertices in 512 slots leaves 212 as padding, which no triangle of a
        // valid source refers to.
        for (int slot = 0; slot < VertLimit; ++slot) {
            master.Positions.push_back(ValueAt(source.Positions, slot));
            master.Normals.push_back(ValueAt(source.Normals, slot, Platform::Direction::Up));
            master.Uv0.push_back(ValueAt(source.Uv0, slot));
            master.Data0.push_back(BonesAndWeights(source, slot));
            master.Colors.push_back({copy * RedStep, 0, 0, 1});
        }
        for (const uint32_t index : source.Indices()) {
            // With 512 slots a copy, index 7 of copy 2 becomes 1031.
            master.Indices().push_back(index + copy * VertLimit);
        }
    }
    return master;
}

void MasterMesh::Prepare(Material& material, int boneCount) const {
    material.SetFloat("_RedStep", RedStep);
    material.SetInt("_BoneCount", boneCount);
}

}  // namespace QM_AnimationSystem

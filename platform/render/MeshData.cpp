/*
 * Refills, merges and checks vertex and index data. The channel steps go through
 * ForEachMeshChannel, so a channel added there is cleared, appended and checked as well. Append
 * and RecalculateNormals expect channels that are empty or as long as the positions, which
 * FindFault verifies.
 */
#include "platform/render/MeshData.h"

#include <fmt/format.h>

#include <algorithm>

namespace Platform {
namespace {

// A zero vector, as from a vertex no triangle uses, becomes up instead of being divided by zero.
Vector3 UnitOrUp(const Vector3& vector) {
    const float length = glm::length(vector);
    return length > 0 ? vector / length : Vector3(0, 1, 0);
}

}  // namespace

std::vector<uint32_t>& MeshData::Indices() {
    return SubMeshes.empty() ? SubMeshes.emplace_back() : SubMeshes.front();
}

std::span<const uint32_t> MeshData::Indices() const {
    return SubMeshes.empty() ? std::span<const uint32_t>() : SubMeshes.front();
}

void MeshData::Clear() {
    ForEachMeshChannel(
        [this](auto channel, const char*, const auto&) { (this->*channel).clear(); });
    // Only the first index list survives with its capacity; further ones are dropped.
    SubMeshes.resize(std::min<size_t>(SubMeshes.size(), 1));
    for (std::vector<uint32_t>& indices : SubMeshes) {
        indices.clear();
    }
}

void MeshData::RecalculateNormals() {
    Normals.assign(Positions.size(), Vector3(0, 0, 0));
    for (const std::vector<uint32_t>& indices : SubMeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3& corner = Positions.at(indices[i]);
            // The cross product is twice as long as the triangle's area, so summing it
            // unnormalized gives the weighting. The checked access here also covers Normals below,
            // which has the same size.
            const Vector3 face = glm::cross(Positions.at(indices[i + 1]) - corner,
                                            Positions.at(indices[i + 2]) - corner);
            for (size_t k = i; k < i + 3; ++k) {
                Normals[indices[k]] += face;
            }
        }
    }
    std::ranges::transform(Normals, Normals.begin(), UnitOrUp);
}

void MeshData::Append(const MeshData& other, const Matrix4& matrix, size_t subMesh) {
    const size_t first = Positions.size();
    const size_t total = first + other.Positions.size();
    ForEachMeshChannel([&](auto channel, const char*, const auto& absent) {
        auto& ours = this->*channel;
        const auto& theirs = other.*channel;
        if (!ours.empty() || !theirs.empty()) {
            // The first resize fills in for a channel missing here, the second for one missing in
            // the other mesh. With 4 vertices here without colors and 3 colored ones added, 4
            // whites come first, then the 3 colors.
            ours.resize(first, absent);
            ours.insert(ours.end(), theirs.begin(), theirs.end());
            ours.resize(total, absent);
        }
    });

    // The cofactor matrix turns normals as the inverse transpose does, and needs no inverse.
    const Vector3 x(matrix[0]), y(matrix[1]), z(matrix[2]);
    const glm::mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
    // The dot product is the determinant. When it is negative the cofactors turn normals the wrong
    // way round: a scale of (-1, 1, 1) sends (0, 1, 0) to (0, -1, 0), so the normal is negated
    // first.
    const bool mirrored = glm::dot(x, cofactors[0]) < 0;
    for (size_t i = first; i < total; ++i) {
        Positions[i] = TransformPoint(matrix, Positions[i]);
        if (!Normals.empty()) {
            Normals[i] = UnitOrUp(cofactors * (mirrored ? -Normals[i] : Normals[i]));
        }
    }

    std::vector<uint32_t>& indices = Indices();
    const size_t firstIndex = indices.size();
    for (const uint32_t index : other.SubMeshes.at(subMesh)) {
        indices.push_back(static_cast<uint32_t>(first) + index);
    }
    // Mirroring reverses the winding, so two corners of each added triangle change places to keep
    // it facing outward.
    if (mirrored && Topology == MeshTopology::Triangles) {
        for (size_t i = firstIndex; i + 2 < indices.size(); i += 3) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
    }
}

std::string MeshData::FindFault() const {
    std::string fault;
    ForEachMeshChannel([&](auto channel, const char* name, const auto&) {
        const size_t count = (this->*channel).size();
        if (count != 0 && count != Positions.size()) {
            // A later channel's fault overwrites this one, and an index fault below is returned in
            // its place.
            fault = fmt::format("channel {} has {} entries for {} vertices", name, count,
                                Positions.size());
        }
    });
    const size_t corners = Topology == MeshTopology::Triangles ? 3 : 2;
    for (const std::vector<uint32_t>& indices : SubMeshes) {
        if (indices.size() % corners != 0) {
            return fmt::format("{} indices are no multiple of {}", indices.size(), corners);
        }
        // The maximum of an empty range is undefined, hence the test for emptiness first.
        if (!indices.empty() && std::ranges::max(indices) >= Positions.size()) {
            return fmt::format("index {} is beyond the {} vertices", std::ranges::max(indices),
                               Positions.size());
        }
    }
    return fault;
}

}  // namespace Platform

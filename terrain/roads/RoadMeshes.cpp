/*
 * Builds the geometry along one contour and drapes it over the ground. The nodes are first moved
 * to the road's edge, each corner then gets the limits of its rounding, and the corners are
 * sampled into a strip that pairs centre points with edge points. The body fills the space between
 * the two, and a border is laid to both sides of the edge. Meshes are stored as rows of equal
 * length, each running round the whole contour, and the projection relies on that layout to find
 * the middle rows.
 */
#include "terrain/roads/RoadMeshes.h"

#include "platform/geometry/Random.h"
#include "platform/physics/Physics.h"

namespace RoadSystem::RoadMeshes {
namespace {

constexpr int BorderVariants = 3;
// A ray starts 10 above its vertex and is 20 long, so it finds ground from 10 above the vertex to
// 10 below.
constexpr float RayLift = 10;
constexpr float RayReach = 20;

/// A place on the centre line, and the one across from it on the road's edge.
struct Crossing {
    Vector3 Center;
    Vector3 Offset;
};

/// Where the rounding of the corner at `near` ends, on the way to `far`.
Crossing EndOfRounding(const Crossing& near, const Crossing& far, float arcRadius, bool isForward) {
    const Vector3 along = Normalized(far.Offset - near.Offset);
    Crossing end{near.Center, near.Offset + along * arcRadius};
    // The segment is put in the contour's direction whichever end is near, so that `side` below
    // points the same way for both ends.
    const Vector3& start = isForward ? near.Center : far.Center;
    const Vector3& finish = isForward ? far.Center : near.Center;
    if (Vector3 center; Util::ProjectPointOnLineSegment(start, finish, end.Offset, center)) {
        return {center, end.Offset};
    }
    // No centre point was found across from that place, so the rounding ends level with the node
    // instead, where the line through the node and square to the road meets the edge. If that is
    // not ahead of the corner, the corner itself is used.
    const Vector3 side = Cross(Normalized(finish - start), Up);
    Util::LineLineIntersection(end.Offset, near.Center, side, near.Offset, along);
    if (Dot(end.Offset - near.Offset, along) <= 0) {
        end.Offset = near.Offset;
    }
    return end;
}

// Settles the stretch between two neighbouring corners: where the rounding of `from` ends and
// where that of `to` begins. The other half of each corner comes from the call for the stretch on
// its other side.
void BoundRoundings(Util::Corner& from, Util::Corner& to, float fromRadius, float toRadius) {
    const Crossing p{from.Center.Point, from.Offset.Point};
    const Crossing q{to.Center.Point, to.Offset.Point};
    const Vector3 middle = (p.Offset + q.Offset) * 0.5f;
    Crossing a = EndOfRounding(p, q, fromRadius, true);
    Crossing b = EndOfRounding(q, p, toRadius, false);

    if (Normalized(q.Center - p.Center) == Vector3(0)) {
        // The two halves of a dead end meet in the middle of its cap.
        a = {p.Center, middle};
        b = {q.Center, middle};
    } else if (Dot(b.Offset - a.Offset, Normalized(q.Offset - p.Offset)) < 0) {
        // The roundings overlap. On an edge of length 4 with two radii of 3, the first would end
        // at 3 and the second begin at 1. Both are put at 2, so the strip does not double back.
        a.Offset = middle;
        if (!Util::ProjectPointOnLineSegment(p.Center, q.Center, middle, a.Center)) {
            a.Center = (p.Center + q.Center) * 0.5f;
        }
        b = a;
    }
    from.Center.Post = a.Center;
    from.Offset.Post = a.Offset;
    to.Center.Pre = b.Center;
    to.Offset.Pre = b.Offset;
}

/// Appends `subdiv` + 1 rows, from the first to the last.
template <typename T>
void AddRows(const std::vector<T>& first, const std::vector<T>& last, int subdiv,
             std::vector<T>& rows) {
    // Rows are stored whole, one after another. A `subdiv` of 2 gives rows at 0, 0.5 and 1, the
    // last being an exact copy. Both inputs need the same length.
    for (int row = 0; row <= subdiv; ++row) {
        for (size_t i = 0; i < first.size(); ++i) {
            rows.push_back(row == subdiv
                               ? last[i]
                               : Lerp(first[i], last[i], static_cast<float>(row) / subdiv));
        }
    }
}

/// Joins rows of `count` vertices into closed bands.
void AddBands(uint32_t count, int subdiv, bool rowsRunOutwards, std::vector<uint32_t>& indices) {
    // The remainder closes the ring: with 4 vertices to a row, the quad at 3 joins 3 and 7 to 0
    // and 4. The two vertex orders keep the triangles facing the same way whichever way the rows
    // run.
    for (uint32_t row = 0; row < count * subdiv; row += count) {
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t here = row + k;
            const uint32_t ahead = row + (k + 1) % count;
            if (rowsRunOutwards) {
                indices.insert(indices.end(),
                               {here, ahead + count, here + count, here, ahead, ahead + count});
            } else {
                indices.insert(indices.end(),
                               {here, here + count, ahead + count, here, ahead + count, ahead});
            }
        }
    }
}

struct BorderSample {
    size_t Vertex;
    // Holds the length from the start of the piece until the piece is complete, and the texture
    // coordinate after that.
    float U;
};

/// Cuts the edge into pieces that each show whole variants; a vertex at a cut comes twice.
std::vector<BorderSample> LayOutPieces(const std::vector<Vector3>& edge, float uScale,
                                       int randomSeed) {
    Platform::Random& random = Platform::Random::Global();
    std::vector<BorderSample> samples;
    size_t pieceStart = 0;
    float length = 0;
    for (size_t i = 0; i < edge.size(); ++i) {
        length += i > 0 ? Distance(edge[i], edge[i - 1]) : 0;
        samples.push_back({i, length});
        const bool isLast = i + 1 == edge.size();
        // A piece ends at the first vertex further than 1 / `uScale` along, or at the last one.
        // With a scale of 0.15 and vertices 0.5 apart it is cut at 7, as 6.5 is still below 6.67.
        if (!isLast && !(length > 1 / uScale)) {
            continue;
        }
        // Seeding again for each piece makes them all draw the same offset.
        random.Seed(randomSeed);
        const float offset = static_cast<float>(random.Range(0, BorderVariants)) / BorderVariants;
        // Stretches the piece over a whole number of thirds of the texture. A length of 7 at 0.15
        // gives 1.05, rounded up to 2 thirds; a last piece of length 2 gives 0.3, rounded up to 1.
        // The test avoids dividing by a length of 0.
        const float scale = length > 0 ? std::ceil(length * uScale) / length / BorderVariants : 0;
        for (BorderSample& sample : std::span(samples).subspan(pieceStart)) {
            sample.U = sample.U * scale + offset;
        }
        pieceStart = samples.size();
        length = 0;
        // The quad between the two copies of the vertex has no area, so the jump in u is not seen.
        if (!isLast) {
            samples.push_back({i, 0});
        }
    }
    return samples;
}

}  // namespace

std::vector<Vector3> OffsetContour(const Contour& contour, float expansion) {
    std::vector<Vector3> offset;
    for (size_t i = 0, count = contour.size(); i < count; ++i) {
        const Vector3& point = contour[i]->PtPos;
        const Vector3 in = Normalized(point - contour[(i + count - 1) % count]->PtPos);
        const Vector3 out = Normalized(contour[(i + 1) % count]->PtPos - point);
        // The sharper the corner, the further the mitre reaches: at a right angle, a radius of 1
        // gives 1 / 0.707, about 1.41.
        const float reach = contour[i]->Radius / Util::HalfAngleSin(-in, out) + expansion;
        offset.push_back(point + Util::CalcNormal(in, out) * reach);
    }
    return offset;
}

std::vector<Util::Corner> GetCurveCtrlPts(const Contour& contour,
                                          std::span<const Vector3> offsetContour) {
    std::vector<Util::Corner> corners(contour.size());
    for (size_t i = 0; i < contour.size(); ++i) {
        corners[i].Center.Point = contour[i]->PtPos;
        corners[i].Offset.Point = offsetContour[i];
        corners[i].IsCurveCenter = contour[i]->IsCurveCenter;
        corners[i].TexBlend = contour[i]->TexBlend;
    }
    // A second loop, because BoundRoundings reads the points of the next corner as well, which for
    // the last corner is the first.
    for (size_t i = 0; i < contour.size(); ++i) {
        const size_t j = (i + 1) % contour.size();
        BoundRoundings(corners[i], corners[j], contour[i]->ArcRadius, contour[j]->ArcRadius);
    }
    return corners;
}

Util::Strip SampleContour(std::span<const Util::Corner> corners, float deltaLength, int segCount) {
    Util::Strip strip;
    for (size_t i = 0; i < corners.size(); ++i) {
        Util::GenerateSegmentData(deltaLength, segCount, corners[i],
                                  corners[(i + 1) % corners.size()], strip);
    }
    return strip;
}

Platform::MeshData CollectectBodyMeshData(const Util::Strip& strip, int subdiv) {
    Platform::MeshData mesh;
    AddRows(strip.innerVerts, strip.borderVerts, subdiv, mesh.Positions);
    AddRows(strip.innerUVs, strip.borderUVs, subdiv, mesh.Uv0);
    // Both rows get the same colours, so the blend changes along the road but not across it.
    AddRows(strip.innderColors, strip.innderColors, subdiv, mesh.Colors);
    mesh.Normals.assign(mesh.Positions.size(), Up);
    AddBands(strip.innerVerts.size(), subdiv, true, mesh.Indices());
    return mesh;
}

Platform::MeshData CollectBorderMeshData(const Util::Strip& strip, const BorderStyle& style,
                                         float centerHeight, int randomSeed) {
    std::vector<Vector3> outer, inner;
    std::vector<Vector2> outerUvs, innerUvs;
    for (const auto& [vertex, u] : LayOutPieces(strip.borderVerts, style.UvScale, randomSeed)) {
        outer.push_back(strip.borderVerts[vertex] - strip.borderNormals[vertex] * style.OuterWidth);
        inner.push_back(strip.borderVerts[vertex] + strip.borderNormals[vertex] * style.InnerWidth);
        outerUvs.emplace_back(u, 0);
        innerUvs.emplace_back(u, 1);
    }
    Platform::MeshData mesh;
    AddRows(outer, inner, style.Subdiv, mesh.Positions);
    AddRows(outerUvs, innerUvs, style.Subdiv, mesh.Uv0);
    // Covers the rows between the first and the last. The height is a tent over v: all of
    // `centerHeight` at 0.5, half of it at 0.25.
    for (size_t i = outer.size(); i + outer.size() < mesh.Positions.size(); ++i) {
        mesh.Positions[i].y = (1 - 2 * std::abs(mesh.Uv0[i].y - 0.5f)) * centerHeight;
    }
    AddBands(outer.size(), style.Subdiv, false, mesh.Indices());
    return mesh;
}

// With one band, half the vertices are the first row and the rest the last, so none is treated as
// a middle one.
void ProjectMeshToTerrain(Platform::Mesh& mesh) {
    ProjectBorderMesh(mesh, 1, 0);
}

void ProjectBorderMesh(Platform::Mesh& mesh, int subdiv, float centerOffset) {
    constexpr uint32_t Ground = Platform::Layers::MaskOf(Platform::Layers::Terrain);
    Platform::MeshData& data = mesh.Edit();
    const size_t count = data.Positions.size();
    // For 12 vertices and a `subdiv` of 2 a row has 4, which makes 4 to 7 the middle row.
    const size_t rowLength = count / (std::max(subdiv, 1) + 1);
    data.Normals.assign(count, Up);
    for (size_t i = 0; i < count; ++i) {
        const Platform::Ray ray{data.Positions[i] + Up * RayLift, Platform::Direction::Down};
        if (const auto hit = Platform::CastRay(ray, RayReach, Ground)) {
            const bool isMiddle = i >= rowLength && i < count - rowLength;
            // The position comes from the hit and is not added to the old one, so projecting twice
            // does not raise the middle twice.
            data.Positions[i] = hit->Point + Up * (isMiddle ? centerOffset : 0);
            data.Normals[i] = hit->Normal;
        }
    }
}

}  // namespace RoadSystem::RoadMeshes

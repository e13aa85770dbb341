/*
 * Turns vertices and triangles into a linked, searchable mesh, converts it to and from bytes, and
 * answers nearest-point and border queries on it. The constructor's steps must keep their order:
 * linking needs the final winding, islands follow the links, and the edge and border tables copy
 * them. FromBytes ends in that same constructor, so data from a file meets the same checks as data
 * from code. Nearest and BordersNear take candidates from a box tree, then measure the real shape.
 * The active mesh sits in one shared pointer that SetActive replaces.
 */
#include "platform/navigation/NavMesh.h"

#include <fmt/format.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <map>

#include "platform/core/Errors.h"

namespace Platform::Navigation {
namespace {

// Half the side of the fallback square, which thus spans 8192 units each way, centred on the
// origin.
constexpr float OpenGroundReach = 4096;
// Limits a vertex's distance from the origin, not x and z apart: (800000, 800000) lies about
// 1131371 away and is refused.
constexpr float LargestCoordinate = 1e6f;

/// A point this near to a triangle is on it: rounding must not open gaps along shared edges.
constexpr float OnMeshTolerance = 1e-4f;

/// The file: this header, then two floats a vertex, then three 32-bit indices a triangle, all
/// little-endian.
struct FileHeader {
    std::array<char, 4> Magic{'T', 'N', 'A', 'V'};
    uint32_t Version = 1;
    uint32_t VertexCount = 0;
    uint32_t TriangleCount = 0;
};
using FileVertex = std::array<float, 2>;
using FileTriangle = std::array<int, 3>;
// Records are copied as raw memory in both directions, so the host's byte order has to be the
// file's.
static_assert(std::endian::native == std::endian::little);

// Advances the caller's view past the record. It checks no length, so the caller must know that
// enough bytes remain. The copy lets a record start at any alignment.
template <typename Record>
Record Take(std::string_view& bytes) {
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    bytes.remove_prefix(sizeof record);
    return record;
}

template <typename Record>
void Put(std::string& bytes, const Record& record) {
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
}

Bounds BoxAround(Vector2 a, Vector2 b, Vector2 c) {
    return {FromGround(glm::min(a, glm::min(b, c))), FromGround(glm::max(a, glm::max(b, c)))};
}

// Zero inside the box, otherwise the distance to its nearest side or corner. Nothing in a box is
// nearer than that, so a box beyond the limit can be passed over whole.
auto SquaredDistanceFrom(Vector2 point) {
    return [point](const Bounds& box) {
        return LengthSquared(glm::clamp(point, ToGround(box.Min), ToGround(box.Max)) - point);
    };
}

std::shared_ptr<const NavMesh> OpenGround() {
    constexpr float R = OpenGroundReach;
    return std::make_shared<NavMesh>(std::vector<Vector2>{{-R, -R}, {R, -R}, {R, R}, {-R, R}},
                                     std::vector<FileTriangle>{{0, 1, 2}, {0, 2, 3}});
}

std::shared_ptr<const NavMesh>& ActiveMesh() {
    static std::shared_ptr<const NavMesh> mesh = OpenGround();
    return mesh;
}

}  // namespace

NavMesh::NavMesh(std::vector<Vector2> vertices, const std::vector<std::array<int, 3>>& triangles)
    : m_vertices(std::move(vertices)) {
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        // Negated so that NaN, which fails every comparison, is refused as well.
        if (!(Length(m_vertices[i]) < LargestCoordinate)) {
            throw FormatError(fmt::format("Vertex {} of the navigation mesh is out of range.", i));
        }
    }
    for (const auto& corners : triangles) {
        AddTriangle(corners);
    }
    LinkNeighbours();
    NumberIslands();
    BuildIndices();
}

// Indices are checked before they are used. A clockwise triangle has a negative cross product, and
// swapping two corners turns it round: (0,0), (0,1), (1,0) gives -1 and becomes (0,0), (1,0),
// (0,1). Triangles without area are dropped, so later ones may get lower numbers than in the
// input.
void NavMesh::AddTriangle(std::array<int, 3> corners) {
    for (const int corner : corners) {
        if (corner < 0 || corner >= std::ssize(m_vertices)) {
            throw FormatError(fmt::format("The navigation mesh has no vertex {}.", corner));
        }
    }
    const Vector2 origin = m_vertices[corners[0]];
    const float area = Cross(m_vertices[corners[1]] - origin, m_vertices[corners[2]] - origin);
    if (area < 0) {
        std::swap(corners[1], corners[2]);
    }
    if (area != 0) {
        m_triangles.push_back({.Corners = corners});
    }
}

void NavMesh::LinkNeighbours() {
    // Neighbours run along their shared edge in opposite directions.
    std::map<std::pair<int, int>, std::pair<int, int>> unmatched;
    for (int index = 0; index < std::ssize(m_triangles); ++index) {
        Triangle& triangle = m_triangles[index];
        for (int edge = 0; edge < 3; ++edge) {
            const int from = triangle.Corners[edge];
            const int to = triangle.Corners[(edge + 1) % 3];
            // Extracting removes the match, so an edge pairs once. With triangles 0,1,2 and 0,2,3,
            // the first leaves its edge 2 under (2,0); edge 0 of the second runs 0 to 2, looks up
            // (2,0) and links both. Matching goes by vertex index, so separate vertices at one
            // position do not join triangles.
            if (const auto twin = unmatched.extract({to, from})) {
                const auto [other, otherEdge] = twin.mapped();
                triangle.Neighbours[edge] = other;
                m_triangles[other].Neighbours[otherEdge] = index;
            } else {
                unmatched[{from, to}] = {index, edge};
            }
        }
    }
}

// Floods outward from each triangle that has no number yet. An island is named after its lowest
// triangle, so numbers can have gaps: 0 and 1 joined with 2 apart gives 0, 0, 2.
void NavMesh::NumberIslands() {
    std::vector<int> pending;
    for (int seed = 0; seed < std::ssize(m_triangles); ++seed) {
        for (pending = {seed}; !pending.empty();) {
            const int index = pending.back();
            pending.pop_back();
            if (index != None && m_triangles[index].Island == None) {
                Triangle& triangle = m_triangles[index];
                triangle.Island = seed;
                pending.insert(pending.end(), triangle.Neighbours.begin(),
                               triangle.Neighbours.end());
            }
        }
    }
}

// Atomic, so meshes made on different threads get different numbers. The first is 1.
uint64_t NavMesh::SerialNumber::Next() {
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

void NavMesh::BuildIndices() {
    std::vector<Bounds> triangleBoxes, borderBoxes;
    for (int index = 0; index < std::ssize(m_triangles); ++index) {
        triangleBoxes.push_back(BoxAround(Corner(index, 0), Corner(index, 1), Corner(index, 2)));
        for (int edge = 0; edge < 3; ++edge) {
            const Vector2 from = Corner(index, edge);
            const Vector2 along = Corner(index, edge + 1) - from;
            // Stored for borders and shared edges alike, because EdgesOf expects triangle t at 3 *
            // t.
            m_edges.push_back({from, along, std::max(LengthSquared(along), 1e-20f),
                               m_triangles[index].Neighbours[edge]});
            if (m_triangles[index].Neighbours[edge] == None) {
                const Border border{Corner(index, edge), Corner(index, edge + 1)};
                m_borders.push_back(border);
                // Pushed in step with m_borders, since the tree reports a box by its index and
                // BordersNear looks the border up by it.
                borderBoxes.push_back(BoxAround(border.From, border.To, border.To));
            }
        }
    }
    m_triangleTree = BoxTree(triangleBoxes);
    m_borderTree = BoxTree(borderBoxes);
}

NavMesh NavMesh::FromBytes(std::string_view bytes) {
    const FileHeader expected;
    if (bytes.size() < sizeof expected || !bytes.starts_with({expected.Magic.data(), 4})) {
        throw FormatError("This is not a navigation mesh.");
    }
    const auto header = Take<FileHeader>(bytes);
    if (header.Version != expected.Version) {
        throw FormatError(fmt::format("The navigation mesh is of version {}; this game reads {}.",
                                      header.Version, expected.Version));
    }
    // The header is already taken off, so this counts the records alone: 4 vertices and 2
    // triangles need 4 * 8 + 2 * 12 = 56 bytes. Comparing first means that the vectors are sized,
    // and Take reads, only what is really there.
    const size_t size =
        header.VertexCount * sizeof(FileVertex) + header.TriangleCount * sizeof(FileTriangle);
    if (bytes.size() != size) {
        throw FormatError(
            fmt::format("The navigation mesh holds {} bytes where its header announces {}.",
                        bytes.size(), size));
    }

    std::vector<Vector2> vertices(header.VertexCount);
    for (Vector2& vertex : vertices) {
        const auto [x, z] = Take<FileVertex>(bytes);
        vertex = {x, z};
    }
    std::vector<FileTriangle> triangles(header.TriangleCount);
    for (FileTriangle& triangle : triangles) {
        triangle = Take<FileTriangle>(bytes);
    }
    return NavMesh(std::move(vertices), triangles);
}

// Writes the triangles as kept, rewound and without the flat ones, so the result can differ from
// the bytes that the mesh was read from.
std::string NavMesh::ToBytes() const {
    std::string bytes;
    Put(bytes, FileHeader{.VertexCount = static_cast<uint32_t>(m_vertices.size()),
                          .TriangleCount = static_cast<uint32_t>(m_triangles.size())});
    for (const Vector2& vertex : m_vertices) {
        Put(bytes, FileVertex{vertex.x, vertex.y});
    }
    for (const Triangle& triangle : m_triangles) {
        Put(bytes, triangle.Corners);
    }
    return bytes;
}

const std::shared_ptr<const NavMesh>& NavMesh::Active() {
    return ActiveMesh();
}

void NavMesh::SetActive(std::shared_ptr<const NavMesh> mesh) {
    // Active returns a reference to this very pointer, so whoever needs one mesh throughout should
    // hold a copy of it.
    ActiveMesh() = mesh ? std::move(mesh) : OpenGround();
}

// The edges' differences and divisors are those that Cross(to - from, ...) and
// NearestOnSegment(from, to, point) work out, kept: the same floats, found with fewer loads.
Vector2 NavMesh::NearestInTriangle(int triangle, Vector2 point) const {
    // Only edges with the point strictly on their outer side are measured. For a point inside
    // there are none, and it is returned as it came.
    Vector2 nearest = point;
    float best = INFINITY;
    for (const Edge& edge : EdgesOf(triangle)) {
        const Vector2 offset = point - edge.From;
        if (Cross(edge.Along, offset) < 0) {
            const Vector2 onEdge =
                edge.From + edge.Along * Clamp01(Dot(offset, edge.Along) / edge.SquaredLength);
            if (const float squared = LengthSquared(onEdge - point); squared < best) {
                best = squared;
                nearest = onEdge;
            }
        }
    }
    // A point 0.00005 outside comes back unchanged, one 0.001 outside moves to the edge.
    // PathFinder compares snapped points with the goal exactly and relies on this.
    return best <= OnMeshTolerance * OnMeshTolerance ? point : nearest;
}

std::optional<NavMesh::Place> NavMesh::Nearest(Vector2 point, float maxDistance, int island) const {
    std::optional<Place> nearest;
    float limit = maxDistance * maxDistance;
    m_triangleTree.Search(limit, SquaredDistanceFrom(point), [&](int triangle) {
        if (island == None || m_triangles[triangle].Island == island) {
            const Vector2 candidate = NearestInTriangle(triangle, point);
            if (const float squared = LengthSquared(candidate - point); squared <= limit) {
                nearest = {candidate, triangle};
                // No squared distance is at or below -1, so the first triangle found to hold the
                // point stays the answer.
                limit = squared > 0 ? squared : -1;  // Nothing beats a point on the mesh.
            }
        }
    });
    return nearest;
}

void NavMesh::BordersNear(Vector2 point, float distance, std::vector<Border>& found) const {
    const float limit = distance * distance;
    m_borderTree.Search(limit, SquaredDistanceFrom(point), [&](int index) {
        const Border& border = m_borders[index];
        // A slanting border can be far off while its box is near: from (0,0) to (10,10), the box
        // contains (10,0), yet the border passes about 7.07 away.
        if (LengthSquared(NearestOnSegment(border.From, border.To, point) - point) <= limit) {
            found.push_back(border);
        }
    });
}

}  // namespace Platform::Navigation

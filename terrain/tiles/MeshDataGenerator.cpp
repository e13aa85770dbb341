#include "terrain/tiles/MeshDataGenerator.h"

namespace TileSystem::MeshDataGenerator {
namespace {

using Platform::FormatError;

void CheckPatch(const MeshPatch& patch) {
    const size_t count = patch.points.size();
    const auto fits = [&](const auto& channel) {
        return channel.empty() || channel.size() == count;
    };
    if (patch.normals.size() != count || !fits(patch.uvs) || !fits(patch.uv2s)) {
        throw FormatError("A mesh patch lacks a normal or texture coordinates for some point.");
    }
    const auto isPoint = [&](int index) { return IsIndexOf(index, patch.points); };
    if (patch.tris.size() % 3 != 0 || !std::ranges::all_of(patch.tris, isPoint)) {
        throw FormatError(
            "A mesh patch has a triangle that is cut short or names a missing point.");
    }
}

/// Builds the upper part of a patch, and then its mirror image.
class Reflection {
public:
    Reflection(const MeshPatch& source, float height) : m_source(source), m_height(height) {
        for (size_t i = 0; i < source.points.size(); ++i) {
            const bool isKept = source.points[i].y >= height;
            m_newIndex.push_back(isKept ? Add(source.points[i], source.normals[i], UvOf(source, i))
                                        : Dropped);
        }
        m_keptCount = static_cast<int>(m_result.points.size());
    }

    MeshPatch Build() && {
        for (size_t i = 0; i < m_source.tris.size(); i += 3) {
            ClipTriangle({m_source.tris[i], m_source.tris[i + 1], m_source.tris[i + 2]});
        }
        AddMirrorImage();
        return std::move(m_result);
    }

private:
    static constexpr int Dropped = -1;

    static Vector2 UvOf(const MeshPatch& patch, size_t i) {
        return patch.uv2s.empty() ? Vector2(0) : patch.uv2s[i];
    }

    int Add(Vector3 point, Vector3 normal, Vector2 uv) {
        m_result.points.push_back(point);
        m_result.normals.push_back(normal);
        if (!m_source.uv2s.empty()) {
            m_result.uv2s.push_back(uv);
        }
        return static_cast<int>(m_result.points.size()) - 1;
    }

    int CutVertex(int a, int b) {
        const auto [cut, isNew] = m_cuts.try_emplace(Edge{a, b});
        if (isNew) {
            const Vector3& from = m_source.points[a];
            const Vector3& to = m_source.points[b];
            const float f = (from.y - m_height) / (from.y - to.y);
            // A level normal lets the two halves meet without a crease.
            const Vector3 normal = Normalized(Lerp(m_source.normals[a], m_source.normals[b], f));
            cut->second = Add(Lerp(from, to, f), Normalized(Vector3(normal.x, 0, normal.z)),
                              Lerp(UvOf(m_source, a), UvOf(m_source, b), f));
        }
        return cut->second;
    }

    void ClipTriangle(const std::array<int, 3>& corners) {
        std::array<int, 3> kept{};
        std::array<int, 3> cutAfter{};
        for (int i = 0; i < 3; ++i) {
            const int next = corners[(i + 1) % 3];
            kept[i] = m_newIndex[corners[i]];
            if ((kept[i] == Dropped) != (m_newIndex[next] == Dropped)) {
                cutAfter[i] = CutVertex(corners[i], next);
            }
        }
        if (std::ranges::count(kept, Dropped) == 0) {
            Emit({kept[0], kept[1], kept[2]});
            return;
        }
        // Start from the kept corner that a dropped one follows.
        for (int i = 0; i < 3; ++i) {
            const int next = (i + 1) % 3;
            const int last = (i + 2) % 3;
            if (kept[i] == Dropped || kept[next] != Dropped) {
                continue;
            }
            if (kept[last] == Dropped) {
                Emit({kept[i], cutAfter[i], cutAfter[last]});
            } else {
                Emit({kept[i], cutAfter[i], cutAfter[next], kept[i], cutAfter[next], kept[last]});
            }
        }
    }

    void Emit(std::initializer_list<int> indices) {
        m_result.tris.insert(m_result.tris.end(), indices);
    }

    void AddMirrorImage() {
        const int upperCount = static_cast<int>(m_result.points.size());
        for (int i = 0; i < m_keptCount; ++i) {
            const Vector3 point = m_result.points[i];
            Add({point.x, 2 * m_height - point.y, point.z}, m_result.normals[i] * Vector3(1, -1, 1),
                UvOf(m_result, i));
        }
        // The cut vertices lie in the mirror and serve both halves.
        const auto image = [&](size_t i) {
            const int index = m_result.tris[i];
            return index < m_keptCount ? index + upperCount : index;
        };
        for (size_t i = 0, count = m_result.tris.size(); i < count; i += 3) {
            Emit({image(i + 1), image(i), image(i + 2)});
        }
    }

    const MeshPatch& m_source;
    float m_height;
    MeshPatch m_result;
    std::vector<int> m_newIndex;
    int m_keptCount = 0;
    std::unordered_map<Edge, int, Edge::Hash> m_cuts;
};

/// Level edges have no lower end, so they are given a direction by the compass.
bool RunsDownhill(const Vector3& s, const Vector3& e, bool alongX, bool alongZ) {
    return s.y > e.y || (s.y == e.y && ((alongX && s.x < e.x) || (alongZ && s.z > e.z)));
}

}  // namespace

TileSetDictionary GetTileSetDict(const TileSet& tileSet) {
    TileSetDictionary dictionary;
    if (!tileSet.IsValid) {
        return dictionary;
    }
    for (const MeshPatchCollection& collection : tileSet.MeshPatchList) {
        if (!dictionary.emplace(collection.key, collection).second) {
            throw FormatError("A tile set lists one shape twice.");
        }
    }
    for (const MeshPatchCollection& collection : tileSet.MeshPatchList) {
        const TileInfo key = MirrorPatchInfo(collection.key);
        MeshPatchCollection& mirrors =
            dictionary.try_emplace(key, MeshPatchCollection{key}).first->second;
        for (const SharedPatch& patch : collection.meshPatches) {
            if (!patch) {
                throw FormatError("A tile set lists a patch that is null.");
            }
            mirrors.meshPatches.push_back(MirrorMeshPatch(*patch));
        }
    }
    return dictionary;
}

TileInfo MirrorPatchInfo(const TileInfo& k) {
    return {k.c1, k.c0, k.c3, k.c2, k.sp2, k.sp1, k.sp0, k.sp3, k.innerSp, k.reverseInner};
}

SharedPatch MirrorMeshPatch(const MeshPatch& patch, bool /*alongX*/) {
    CheckPatch(patch);
    if (patch.uv2s.size() != patch.points.size()) {
        throw FormatError("A tile-set patch has no texture coordinates.");
    }
    constexpr Vector3 Mirror{-1, 1, 1};
    const auto mirrored = std::make_shared<MeshPatch>();
    for (size_t i = 0; i < patch.points.size(); ++i) {
        mirrored->points.push_back(patch.points[i] * Mirror);
        mirrored->normals.push_back(Normalized(patch.normals[i] * Mirror));
    }
    mirrored->uv2s = patch.uv2s;
    mirrored->tris = patch.tris;
    for (size_t i = 0; i < patch.tris.size(); i += 3) {
        std::swap(mirrored->tris[i + 1], mirrored->tris[i + 2]);
    }
    return mirrored;
}

SharedPatch ClampMesh(const MeshPatch& patch) {
    CheckPatch(patch);
    const auto clamped = std::make_shared<MeshPatch>();
    clamped->points = patch.points;
    clamped->normals = patch.normals;
    clamped->uv2s = patch.uv2s;
    clamped->tris = patch.tris;
    for (size_t i = 0; i < patch.points.size(); ++i) {
        if (patch.points[i].y > 1) {
            clamped->points[i].y = 1;
            clamped->normals[i] = Platform::Direction::Up;
        }
    }
    return clamped;
}

SharedPatch ReflectMeshAtHight(const SharedPatch& patch, float height) {
    if (!patch) {
        return nullptr;
    }
    CheckPatch(*patch);
    return std::make_shared<MeshPatch>(Reflection(*patch, height).Build());
}

Vertex GetVertexFromSpline(const Vertex& startPt, const Vertex& endPt, float t,
                           const Platform::BezierSpline& spline, float tileSize, bool reverse) {
    const Vector3& s = startPt.position;
    const Vector3& e = endPt.position;
    const bool alongZ = std::abs(s.x - e.x) < tileSize;
    const bool alongX = std::abs(s.z - e.z) < tileSize;
    const bool flip = RunsDownhill(s, e, alongX, alongZ) != reverse;

    const float u = flip ? 1 - t : t;
    const Vector3 profile = spline.PointAt(u);
    const float along = flip ? 1 - profile.x : profile.x;
    const Vector3 tangent = spline.TangentAt(reverse ? t : u);
    const float run = tangent.x * tileSize;
    float rise = reverse ? tangent.y : tangent.z;
    const float step = std::abs(e.y - s.y);

    Vertex vertex{.position = {0, Lerp(s.y, e.y, flip ? 1 - profile.z : profile.z), 0},
                  .color = {1, startPt.color.g, startPt.color.b, 1},
                  .t_xy = Platform::Direction::Right,
                  .t_zy = Platform::Direction::Forward};
    if (alongZ) {
        const float slope = (e.z > s.z) != (e.y > s.y) ? -rise : rise;
        vertex.position.x = Lerp(s.x, e.x, t);
        vertex.position.z = Lerp(s.z, e.z, along);
        vertex.t_zy = Normalized(Vector3(0, step * slope, run));
        rise = reverse ? rise : slope;
    }
    if (alongX) {
        const float slope = (e.x > s.x) != (e.y > s.y) ? -rise : rise;
        vertex.position.x = Lerp(s.x, e.x, along);
        vertex.position.z = Lerp(s.z, e.z, t);
        vertex.t_xy = Normalized(Vector3(run, step * slope, 0));
    }
    vertex.normal = s.y == e.y ? Lerp(startPt.normal, endPt.normal, spline.PointAt(t).x)
                               : Normalized(Cross(vertex.t_zy, vertex.t_xy));
    return vertex;
}

}  // namespace TileSystem::MeshDataGenerator

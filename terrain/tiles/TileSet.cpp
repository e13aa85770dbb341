/*
 * Collects authored meshes into a tile set and converts the set from and to JSON. AddMeshPatch
 * files a mesh under its corner heights in m_tileSetData, which is not itself part of the JSON;
 * SaveData copies those entries into MeshPatchList, which is. SaveData therefore has to run
 * between the last AddMeshPatch and ToJson, and it copies nothing until IsValid is set.
 */
#include "terrain/tiles/TileSet.h"

#include "terrain/JsonMapper.h"

namespace QM::JsonMapper {

using TileSystem::MeshPatch;
using TileSystem::MeshPatchCollection;
using TileSystem::TileInfo;
using TileSystem::TileSet;

// The strings are the names in saved files: a member may be renamed freely, its string may not.
// These specialisations must stand before FromJson and ToJson, which make use of them.
template <>
constexpr auto Keys<TileInfo> =
    std::tuple{Key{"c0", &TileInfo::c0},           Key{"c1", &TileInfo::c1},
               Key{"c2", &TileInfo::c2},           Key{"c3", &TileInfo::c3},
               Key{"sp0", &TileInfo::sp0},         Key{"sp1", &TileInfo::sp1},
               Key{"sp2", &TileInfo::sp2},         Key{"sp3", &TileInfo::sp3},
               Key{"innerSp", &TileInfo::innerSp}, Key{"reverseInner", &TileInfo::reverseInner}};

template <>
constexpr auto Keys<MeshPatch> = std::tuple{
    Key{"points", &MeshPatch::points}, Key{"normals", &MeshPatch::normals},
    Key{"uvs", &MeshPatch::uvs}, Key{"uv2s", &MeshPatch::uv2s}, Key{"tris", &MeshPatch::tris}};

template <>
constexpr auto Keys<MeshPatchCollection> = std::tuple{
    Key{"key", &MeshPatchCollection::key}, Key{"meshPatches", &MeshPatchCollection::meshPatches}};

template <>
constexpr auto Keys<TileSet> = std::tuple{Key{"TileSetName", &TileSet::TileSetName},
                                          Key{"BorderTileMirror", &TileSet::BorderTileMirror},
                                          Key{"TileSetId", &TileSet::TileSetId},
                                          Key{"CornerCount", &TileSet::CornerCount},
                                          Key{"EdgeCount", &TileSet::EdgeCount},
                                          Key{"CenterCount", &TileSet::CenterCount},
                                          Key{"ConcaveCount", &TileSet::ConcaveCount},
                                          Key{"DiagnalCount", &TileSet::DiagnalCount},
                                          Key{"IsValid", &TileSet::IsValid},
                                          Key{"Keys", &TileSet::Keys},
                                          Key{"MeshPatchList", &TileSet::MeshPatchList}};

}  // namespace QM::JsonMapper

namespace TileSystem {

TileSet TileSet::FromJson(std::string_view text) {
    TileSet set;
    QM::JsonMapper::Read(Platform::ParseJson(text), set);
    return set;
}

std::string TileSet::ToJson() const {
    return QM::JsonMapper::Write(*this).dump() + '\n';
}

// The reverse flag is part of the key, so the same heights may have two entries. A mesh for a
// known key joins the variants there and adds nothing to Keys.
void TileSet::AddMeshPatch(const std::array<int, 4>& heights, const Platform::MeshData& sourceMesh,
                           bool isReverse) {
    const Platform::Vector4 corners(heights[0], heights[1], heights[2], heights[3]);
    const TileInfo key{.c0 = corners[0],
                       .c1 = corners[1],
                       .c2 = corners[2],
                       .c3 = corners[3],
                       .reverseInner = isReverse};

    // A set that was read from its file lists keys of which the dictionary knows nothing.
    std::erase_if(Keys, [&](const TileInfo& listed) { return !m_tileSetData.contains(listed); });
    const auto [entry, isNew] = m_tileSetData.try_emplace(key, MeshPatchCollection{key});
    if (isNew) {
        Keys.push_back(key);
    }
    entry->second.meshPatches.push_back(ConvertMeshToMeshPatch(sourceMesh));

    CountShape(heights);
    // The smallest of the five counts is above 0 only when no shape is missing. Adding more
    // patches never unsets the flag.
    IsValid |= std::min({CenterCount, CornerCount, EdgeCount, DiagnalCount, ConcaveCount}) > 0;
}

// Two raised corners are a diagonal for 1, 0, 1, 0 and an edge for 1, 1, 0, 0. Four raised corners
// add to no count.
void TileSet::CountShape(const std::array<int, 4>& heights) {
    const bool isDiagonal =
        (heights[0] == 1 && heights[2] == 1) || (heights[1] == 1 && heights[3] == 1);
    switch (heights[0] + heights[1] + heights[2] + heights[3]) {
        case 0: ++CenterCount; break;
        case 1: ++CornerCount; break;
        case 2: ++(isDiagonal ? DiagnalCount : EdgeCount); break;
        case 3: ++ConcaveCount; break;
        default: break;
    }
}

SharedPatch TileSet::ConvertMeshToMeshPatch(const Platform::MeshData& sourceMesh) {
    const auto patch = std::make_shared<MeshPatch>();
    for (const Vector3& position : sourceMesh.Positions) {
        // Lifts a step from -0.5 to 0.5 up to 0 to 1, as the lowest corner of a tile's key is 0.
        patch->points.push_back(position + Vector3(0, 0.5f, 0));
    }
    patch->normals = sourceMesh.Normals;
    patch->uv2s = sourceMesh.Uv0;
    // The sub-meshes index the same positions, so their triangles can be joined without an offset.
    for (const std::vector<uint32_t>& indices : sourceMesh.SubMeshes) {
        patch->tris.insert(patch->tris.end(), indices.begin(), indices.end());
    }
    return patch;
}

// TileSetName and BorderTileMirror keep their values.
void TileSet::ClearData() {
    CornerCount = EdgeCount = CenterCount = ConcaveCount = DiagnalCount = TileSetId = 0;
    IsValid = false;
    m_tileSetData.clear();
    Keys.clear();
}

// The list follows the order of Keys, not that of the dictionary. Keys without an entry are passed
// over.
void TileSet::SaveData() {
    MeshPatchList.clear();
    for (const TileInfo& key : Keys) {
        if (const auto entry = m_tileSetData.find(key); IsValid && entry != m_tileSetData.end()) {
            MeshPatchList.push_back(entry->second);
        }
    }
}

}  // namespace TileSystem

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/render/MeshData.h"
#include "terrain/tiles/MeshPatch.h"

namespace TileSystem {

/// An asset: authored patches for steps of one unit, by the shape of their corners.
class TileSet {
public:
    /// The asset's file. Reading throws a FormatError that names the member.
    static TileSet FromJson(std::string_view text);
    std::string ToJson() const;

    /// Adds a variant. `heights` are 0 or 1, in the order of a key's corners.
    void AddMeshPatch(const std::array<int, 4>& heights, const Platform::MeshData& sourceMesh,
                      bool isReverse);

    /// Meshes are authored about the origin, so that a step runs from -0.5 to 0.5.
    static SharedPatch ConvertMeshToMeshPatch(const Platform::MeshData& sourceMesh);

    /// Forgets what was added; the saved list stays.
    void ClearData();

    /// Replaces MeshPatchList by what was added, or by nothing while the set is not valid.
    void SaveData();

    std::vector<MeshPatchCollection> MeshPatchList;
    std::string TileSetName = " ";

    /// Border tiles show the upper half of their patch and its mirror image below.
    bool BorderTileMirror = true;
    int TileSetId = 0;

    int CornerCount = 0;
    int EdgeCount = 0;
    int CenterCount = 0;
    int ConcaveCount = 0;
    int DiagnalCount = 0;

    /// It has a patch for each of those five shapes.
    bool IsValid = false;

    /// In the order in which they were first added.
    std::vector<TileInfo> Keys;

private:
    void CountShape(const std::array<int, 4>& heights);

    TileSetDictionary m_tileSetData;
};

}  // namespace TileSystem

/*
 * Moves a map between its saved form and the working arrays, and prepares the finished map for
 * drawing. UnWrapAndApplyData checks the data, replaces the old map, restores points, tiles and
 * links, and then generates edges and meshes; WrapData reads the same arrays back out. PostLoading
 * ends the editable phase: it picks a material variant for each tile from its painted layers and
 * shape, then drops the arrays. Saving therefore has to come before it.
 */
#include "terrain/tiles/TileMapGenerator.h"

#include "engine/common/VexaUtil.h"
#include "terrain/TerrainFile.h"

namespace TileSystem {
namespace {

namespace Data = QM::TerrainData;
using QELM::VexaUtil;

// The position of a keyword is its bit number in a variant id, so the order must agree with
// BaseBit, LayerBit and CliffBit.
constexpr const char* VariantKeywords[] = {"USE_BASE_ON",    "USE_LAYER_0_ON", "USE_LAYER_1_ON",
                                           "USE_LAYER_2_ON", "USE_LAYER_3_ON", "USE_CLIFF_ON"};
constexpr const char* LayerTextureNames[] = {"_Layer0", "_Layer1", "_Layer2", "_Layer3"};

constexpr int BaseBit = 1;
constexpr int CliffBit = 32;

// Layers 0 to 3 give 2, 4, 8 and 16, between the base at 1 and the cliff at 32.
constexpr int LayerBit(int layer) {
    return 2 << layer;
}

ControlPoint ReadPoint(const Data::CtrlPtData& data) {
    ControlPoint point(data.Position.ToVector3());
    point.isBorder = data.IsBorder;
    point.isRamp = data.IsRamp;
    point.tileSetId = data.TileSetId;
    return point;
}

/// Clearing would keep the memory.
template <typename... Containers>
void Free(Containers&... containers) {
    ((containers = Containers()), ...);
}

}  // namespace

void TileMapGenerator::Describe(Platform::FieldTable<TileMapGenerator>& table) {
    table.Field("RandomSeed", &TileMapGenerator::RandomSeed)
        .Field("tileMat", &TileMapGenerator::tileMat)
        .Field("fiMat", &TileMapGenerator::fiMat)
        .Field("mapWidth", &TileMapGenerator::mapWidth)
        .Field("mapHeight", &TileMapGenerator::mapHeight)
        .Field("tileSize", &TileMapGenerator::tileSize)
        .Field("subdivLevel", &TileMapGenerator::subdivLevel);
}

void TileMapGenerator::UnWrapAndApplyData(const Data::TileMapDataContainer& data) {
    // A tile set id indexes both lists, so the shorter one sets the limit.
    Data::TerrainFile::Check(data, std::min(tileSets.size(), tileSetDicts.size()));
    // ClearScene forgets the tiles without removing their objects, so the objects must go first.
    DestroyTiles(tiles);
    ClearScene();
    isInited = true;
    mapHeight = data.MapHeight;
    mapWidth = data.MapWidth;
    tileSize = data.TileSize;
    subdivLevel = data.SubdivLevel;
    spList.clear();
    std::ranges::transform(data.SpListData, std::back_inserter(spList), DeSerializeBezierSpline);

    VexaUtil::LogTiming("Start to generate terrain");
    // Appending keeps the order of the data, which must be column by column to suit PointIndex.
    // ClearScene has emptied both lists, so the two stay parallel.
    for (const Data::CtrlPtData& point : std::span(data.CtrlPtsData).first(mapWidth * mapHeight)) {
        ctrlPts.push_back(ReadPoint(point));
        texCtrlPts.push_back({point.TextureValue, point.TextureVariation});
    }
    InitSurfaceTiles();
    // Clamp and variation steer the choice of patch, so they are set on the new tiles before
    // Regenerate.
    for (const int tile : data.ClampTileId) {
        tiles[tile].Clamp = true;
    }
    for (const auto& [tile, variation] : data.SpecialTileVariations) {
        tiles[tile].MeshPatchVariation = variation;
    }
    ReRefTiles();

    GeneratedEdges(Surface(), Profile(outerSplineID));
    VexaUtil::LogTiming("FinishGenerate splines");
    Regenerate();
    VexaUtil::LogTiming("Regenerateded all tiles");
    // The stretch goes on the group, so the points keep their heights in whole and half units.
    terrainGroup->SetLocalScale({1, data.MapYScale, 1});
    UpdateTextures();
    VexaUtil::LogTiming("Updated all texture data");
}

// After ClearScene the sizes are still filled in, but the points and tiles are gone from the
// result.
Data::TileMapDataContainer TileMapGenerator::WrapData() const {
    Data::TileMapDataContainer data;
    data.MapWidth = mapWidth;
    data.MapHeight = mapHeight;
    data.TileSize = tileSize;
    data.SubdivLevel = subdivLevel;
    data.MapYScale = terrainGroup ? terrainGroup->LocalScale().y : 1;
    for (const SharedProfile& spline : spList) {
        data.SpListData.push_back(SerializeBezierSpline(*spline));
    }
    for (size_t i = 0; i < ctrlPts.size(); ++i) {
        const ControlPoint& point = ctrlPts[i];
        data.CtrlPtsData.push_back({Data::FVector3::From(point.position), point.isBorder,
                                    point.isRamp, point.tileSetId, texCtrlPts[i].textureValue,
                                    texCtrlPts[i].textureVariation});
    }
    // A tile is saved by its index: on a map 32 high, tile (2, 3) is number 65.
    for (int i = 0; IsIndexOf(i, tiles); ++i) {
        if (tiles[i].Clamp) {
            data.ClampTileId.push_back(i);
        }
        // Variation 0 is what a new tile starts with, so leaving it out loses nothing on loading.
        if (tiles[i].MeshPatchVariation > 0) {
            data.SpecialTileVariations.emplace_back(i, tiles[i].MeshPatchVariation);
        }
    }
    return data;
}

std::vector<TileMapGenerator::SharedMaterial> TileMapGenerator::PostLoading() {
    std::vector<SharedMaterial> variants;
    if (tileMat) {
        // Variants are appended in the order of their ids, so that an id from GetTileMatId can
        // index the list directly. Id 5, for example, draws the base and layer 1.
        for (int id = 0; id < MaterialVariantCount; ++id) {
            Platform::Material& variant = *variants.emplace_back(tileMat->Copy());
            SetVariantKeywords(variant, id);
            for (int layer = 0; layer < LayerCount; ++layer) {
                if (id & LayerBit(layer)) {
                    variant.SetTexture(LayerTextureNames[layer], Layers[layer]);
                }
            }
        }
        for (const Tile& tile : tiles) {
            if (Platform::MeshRenderer* renderer = tile.meshRenderer()) {
                renderer->SetSharedMaterial(variants[GetTileMatId(tile)]);
            }
        }
    }
    // Comes last, since choosing the variants reads the tiles' masks and renderers.
    ClearScene();
    return variants;
}

// The bottom layer's points and tiles are not in this list, so OnDestroy can still reach its
// tiles.
void TileMapGenerator::ClearScene() {
    Free(tiles, ctrlPts, texCtrlPts, hEdges, vEdges, fi_hEdges, fi_vEdges);
    ClearPatchCaches();
}

void TileMapGenerator::UpdateTextures() {
    combinedTex = nullptr;
    for (int layer = 0; layer < LayerCount; ++layer) {
        // A layer without a texture leaves the material's present one in place.
        if (tileMat && Layers[layer]) {
            tileMat->SetTexture(LayerTextureNames[layer], Layers[layer]);
        }
    }
}

int TileMapGenerator::GetTileMatId(const Tile& tile) {
    int id = BaseBit;
    for (int layer = 0; layer < LayerCount; ++layer) {
        // A full layer hides all that is below it, except the top one, which may be see-through.
        if (tile.textureMasks[layer] == Tile::AllCorners && layer < LayerCount - 1) {
            // Works upwards from the lowest layer, wiping what was gathered below a full one.
            // Masks 5, 15, 3, 0 give 3 after layer 0, then 4, then 12; a flat tile ends at 12 and
            // a ramp at 44.
            id = 0;
        }
        id |= tile.textureMasks[layer] != 0 ? LayerBit(layer) : 0;
    }
    return id | (tile.type != TileType::Flat ? CliffBit : 0);
}

void TileMapGenerator::SetVariantKeywords(Platform::Material& material, int variant) {
    for (size_t bit = 0; bit < std::size(VariantKeywords); ++bit) {
        // Clear bits are written too, so a keyword already on in the material does not linger.
        material.SetKeyword(VariantKeywords[bit], variant >> bit & 1);
    }
}

Data::BezierSplineData TileMapGenerator::SerializeBezierSpline(
    const Platform::BezierSpline& spline) {
    Data::BezierSplineData data;
    std::ranges::transform(spline.Points, std::back_inserter(data.EndPoints), SerializeBezierPoint);
    return data;
}

Data::BezierPointData TileMapGenerator::SerializeBezierPoint(const Platform::BezierPoint& point) {
    return {
        Data::FVector3::From(point.Position),        Data::FVector4::From(point.Rotation),
        Data::FVector3::From(point.Scale),           point.HandleMode,
        Data::FVector3::From(point.PrecedingHandle), Data::FVector3::From(point.FollowingHandle)};
}

// Builds a new spline on each call and keeps the order of the points, which sets the direction of
// the profile.
SharedProfile TileMapGenerator::DeSerializeBezierSpline(const Data::BezierSplineData& data) {
    const auto spline = std::make_shared<Platform::BezierSpline>();
    std::ranges::transform(data.EndPoints, std::back_inserter(spline->Points),
                           DeSerializeBezierPoint);
    return spline;
}

// Lists its values in the same order as SerializeBezierPoint; a field added to one belongs at the
// same place in the other.
Platform::BezierPoint TileMapGenerator::DeSerializeBezierPoint(const Data::BezierPointData& data) {
    return {data.LocalPosition.ToVector3(),
            data.LocalRotation.ToQuaternion(),
            data.LocalScale.ToVector3(),
            data.HandleMode,
            data.PrecedingControlPointLocalPosition.ToVector3(),
            data.FollowingControlPointLocalPosition.ToVector3()};
}

void TileMapGenerator::OnDestroy() {
    // The objects are destroyed through the tile lists, so this has to happen before ClearScene
    // empties them.
    DestroyTiles(tiles);
    DestroyTiles(fi_tiles);
    ClearScene();
    combinedTex = nullptr;
    VexaUtil::LogTiming("Destroy TileMapGenerator");
}

}  // namespace TileSystem

#pragma once

#include <array>
#include <functional>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "terrain/tiles/EdgeData.h"
#include "terrain/tiles/TextureControlPoint.h"
#include "terrain/tiles/TileSet.h"

namespace TileSystem {

/// The ground: a grid of control points with heights, and a mesh object for each cell between
/// them. Columns run east along x and rows north along z; every array is stored column by column.
///
/// A tile shows a patch that follows from its corners: the flat quad, one of its tile set, or one
/// generated along the profile splines. Patches are cached, and turned to fit.
///
/// The map can be edited until PostLoading. An edit off the grid, or after that, does nothing.
class TileMapGenerator : public Platform::Component {
public:
    using SharedMaterial = std::shared_ptr<Platform::Material>;
    using PatchCache = std::unordered_map<TileInfo, SharedPatch, TileInfo::Hash>;

    /// The arrays of the surface, or those of the bottom layer.
    struct Sheet {
        std::vector<ControlPoint>& Points;
        std::vector<Tile>& Tiles;
        std::vector<EdgeData>& HorizontalEdges;
        std::vector<EdgeData>& VerticalEdges;
    };

    static constexpr int MaterialVariantCount = 64;

    static void Describe(Platform::FieldTable<TileMapGenerator>& table);

    // Loading and saving: TileMapGenerator.cpp.

    /// Builds the map. Throws a FormatError, before anything changes, for an unsound section.
    void UnWrapAndApplyData(const QM::TerrainData::TileMapDataContainer& data);
    QM::TerrainData::TileMapDataContainer WrapData() const;

    /// Gives each tile the variant of the tile material that draws just its layers, and drops the
    /// working data. Returns the variants; there are none without a tile material.
    std::vector<SharedMaterial> PostLoading();

    /// Drops the working data; the tiles' objects stay.
    void ClearScene();

    /// Puts the layer textures on the tile material.
    void UpdateTextures();

    /// One bit each for the base, the four layers and the cliff, if the tile shows it.
    static int GetTileMatId(const Tile& tile);

    /// Switches on the shader keywords of those bits, and the others off.
    static void SetVariantKeywords(Platform::Material& material, int variant);

    static QM::TerrainData::BezierSplineData SerializeBezierSpline(
        const Platform::BezierSpline& spline);
    static QM::TerrainData::BezierPointData SerializeBezierPoint(
        const Platform::BezierPoint& point);
    static SharedProfile DeSerializeBezierSpline(const QM::TerrainData::BezierSplineData& data);
    static Platform::BezierPoint DeSerializeBezierPoint(
        const QM::TerrainData::BezierPointData& data);

    // The grid and its patches: TileMapGrid.cpp.

    Sheet Surface() { return {ctrlPts, tiles, hEdges, vEdges}; }
    Sheet Bottom() { return {fi_ctrlPts, fi_tiles, fi_hEdges, fi_vEdges}; }

    /// Both are false once the working data is gone.
    bool HasPoint(int col, int row) const;
    bool HasTile(int col, int row) const {
        return HasPoint(col, row) && HasPoint(col + 1, row + 1);
    }

    /// Horizontal edges are numbered like the point, and vertical ones like the tile, at whose
    /// south-west they begin.
    int PointIndex(int col, int row) const { return row + col * mapHeight; }
    int TileIndex(int col, int row) const { return row + col * (mapHeight - 1); }

    /// Replaces the sheet's tiles by new ones, whose objects go under `parent`. A null parent is
    /// found or made by `groupName`.
    void InitTiles(const Sheet& sheet, std::string_view name, std::string_view layer,
                   const SharedMaterial& mat, const std::string& groupName,
                   Handle<Transform>& parent, bool addCollider);
    void GeneratedEdges(const Sheet& sheet, const SharedProfile& spline);
    void RegenerateEdges(const Sheet& sheet);
    void UpdateTileType(int col, int row, const Sheet& sheet);
    void UpdateTileSet(int col, int row, const Sheet& sheet);

    /// Links a texture control point to the tiles around it.
    void ReRefTile(int col, int row);
    void ReRefTiles();

    /// Classifies, meshes and colours every tile. The same map always draws the same variants.
    void Regenerate();

    /// Classifies the tiles around a point.
    void ReGenerateCpRelatedMesh(int col, int row, int inSplineID, bool isBottom,
                                 bool generateMesh);

    /// Classifies one tile: gives it its patch, height and turn.
    void GetMeshPatchData(int col, int row, const Sheet& sheet, int inSplineID, bool isBottom,
                          bool reverse, bool generateMesh);
    SharedPatch GetFlatMeshPatch();

    /// Whether the inner profile of a tile with these corners runs backwards.
    bool CheckTileReverse(float h0, float h1, float h2, float h3, int col, int row) const;
    SharedPatch GenerateMeshPatchData(int col, int row, const TileInfo& tileInfo,
                                      const Sheet& sheet, bool isBorder, bool isRamp) const;

    // Editing: TileMapEditing.cpp.

    /// A new flat map of the present size, with a border round it. It needs the profile splines.
    void Init();
    void InitControlPts(std::vector<ControlPoint>& points) const;
    void InitControlPtsBorder(std::vector<ControlPoint>& points) const;
    void InitTexControlPts();

    /// Sets the height of a point that is neither border nor ramp. Tile set -1 keeps the present.
    void ModifyCpHeight(int col, int row, float height, int tileSetId);

    // Neither changes the outer ring. A ramp needs neighbours that are one unit apart.
    void ChangeCpAsBorder(int col, int row, bool changeToBorder);
    void ChangeCpAsRamp(int col, int row, bool changeToRamp);

    /// Painting a layer, with value 1, clears those above it.
    void ChangeCpTexture(int col, int row, int textureValue, int channel);
    void ChangeTileVariation(int col, int row, int value);
    void ModifyTileClamp(int col, int row);
    void ResetAllTileRotationLayer(int layer);
    void UpdateMaterial();

    /// For the editor to call when it has changed a field.
    void OnValidate() { isNeedRegenerate |= isInited; }
    void CheckAndPerformRegenerate();

    // The steps of those edits.
    void UpdateCtrlPtHight(int col, int row, float height, bool isBottom, int tileSetId);
    void OnlyUpdateCtrlPtHight(int col, int row, float height);
    void UpdateCtrlPtTileType(int col, int row);
    void UpdateCtrlPtTileAsBorder(int col, int row, bool isBorder);
    void UpdateCtrlptTileAsRamp(int col, int row, bool isRamp);
    void UpdateCtrlPtNormalAsRamp(int col, int row, float height, bool isRamp);
    void UpdateCtrlPtEdgeAsRamp(int col, int row, bool isRamp);
    void UpdateRampNeighboorPts(int col, int row);
    void ReGenerateRampData();

    // The bottom layer, which hangs under the map and is not saved: TileMapBottom.cpp.

    void GenerateFI();
    void InitFIData();
    void GenerateAllFIHights();
    void GenerateFIMeshes();
    Vector3 RecalculateBottomPos() const;
    void ReAdjustBottom();

    int RandomSeed = 20180103;
    SharedMaterial tileMat;
    SharedMaterial fiMat;
    std::array<std::shared_ptr<Platform::Texture>, LayerCount> Layers;

    /// Layers that are painted with variation 0 rather than a random one.
    std::array<bool, LayerCount> LockTextureVariation{};
    std::shared_ptr<Platform::Texture> combinedTex;

    /// In control points.
    int mapWidth = 32;
    int mapHeight = 32;
    float tileSize = 1;

    /// Points on a profile for each unit of height.
    int subdivLevel = 4;

    // Indices into spList.
    int outerSplineID = 0;
    int innerSplineID = 1;
    int rampSplineID = 2;
    int borderOuterSplineID = 3;
    int borderInnerSplineID = 4;
    std::vector<SharedProfile> spList;

    /// Tile set n is entry n - 1 of both.
    std::vector<std::shared_ptr<TileSet>> tileSets;
    std::vector<TileSetDictionary> tileSetDicts;

    std::vector<Tile> tiles, fi_tiles;
    std::vector<ControlPoint> ctrlPts, fi_ctrlPts;
    std::vector<EdgeData> hEdges, vEdges, fi_hEdges, fi_vEdges;
    std::vector<TextureControlPoint> texCtrlPts;

    /// Ramps and the bottom layer use the first cache too.
    PatchCache terrainMeshPatchDict;
    PatchCache borderMeshPatchDict;

    Handle<Transform> terrainGroup;
    Handle<Transform> bottomGroup;

    bool isInited = false;
    bool isNeedRegenerate = false;

protected:
    void OnDestroy() override;

private:
    using Offset = Platform::Vector2Int;
    using Visitor = std::function<void(int col, int row)>;

    /// West, east, south and north; then the diagonals.
    static constexpr std::array<Offset, 8> Neighbours{
        {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

    void ForEachPoint(const Visitor& visit) const;
    void ForEachTile(const Visitor& visit) const;
    void ForEachTileAround(int col, int row, const Visitor& visit) const;

    /// In the order of a key's corners.
    std::array<const ControlPoint*, 4> CornersOf(int col, int row,
                                                 const std::vector<ControlPoint>& points) const;
    std::vector<EdgeData*> EdgesAt(int col, int row);
    bool IsInsideOuterRing(int col, int row) const;
    float NoiseAt(int col, int row) const;
    const SharedProfile& Profile(int id) const;

    Transform& FindOrMakeGroup(const std::string& name, Handle<Transform>& group);
    static void DestroyTiles(std::vector<Tile>& doomed);
    void InitSurfaceTiles();
    void ClearPatchCaches();
    Tile::Fit FitAuthoredPatch(Tile& tile, const TileInfo& corners);
    Tile::Fit FitGeneratedPatch(int col, int row, const Sheet& sheet, TileInfo key);
    bool SpreadBottomLevel(float level);

    SharedPatch _flatMeshPatch;
};

}  // namespace TileSystem

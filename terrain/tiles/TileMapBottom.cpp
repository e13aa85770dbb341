/*
 * Builds the layer under the map, whose depth grows with the distance from the border points.
 * GenerateFI runs the steps in order: place the group, replace points and tiles, work out heights,
 * then make meshes. Heights spread inwards ring by ring from the surface's border flags, so the
 * surface must exist first. The meshes are classified like surface tiles and then turned to face
 * down.
 */
#include "terrain/tiles/TileMapGenerator.h"

namespace TileSystem {
namespace {

// Marks a point without a level yet. Real levels are 0 or negative, so 1 cannot be mistaken for
// one.
constexpr float Unplaced = 1;
constexpr float FirstLevel = -1;
constexpr float LevelStep = 2;

/// Where the noise is this high, the bottom keeps its level instead of sinking.
constexpr float LedgeNoise = 0.75f;

}  // namespace

void TileMapGenerator::GenerateFI() {
    if (!HasPoint(0, 0)) {
        return;
    }
    Transform& group = FindOrMakeGroup("bottom", bottomGroup);
    group.SetPosition(Vector3(0));
    group.SetLocalScale(Vector3(1));
    InitFIData();
    GenerateAllFIHights();
    GenerateFIMeshes();
}

void TileMapGenerator::InitFIData() {
    if (!HasPoint(0, 0)) {
        return;
    }
    fi_hEdges.clear();
    fi_vEdges.clear();
    InitControlPts(fi_ctrlPts);
    InitTiles(Bottom(), "fi_tiles", "bottom", fiMat, "bottom", bottomGroup, false);
}

void TileMapGenerator::GenerateAllFIHights() {
    if (!HasPoint(0, 0) || fi_ctrlPts.size() != ctrlPts.size()) {
        return;
    }
    const auto isBorder = [&](Offset at) {
        return HasPoint(at.x, at.y) && ctrlPts[PointIndex(at.x, at.y)].isBorder;
    };
    ForEachPoint([&](int col, int row) {
        const Offset at(col, row);
        // Diagonal neighbours count here, while the later rings spread in the four straight
        // directions.
        const bool isBeside =
            std::ranges::any_of(Neighbours, [&](Offset o) { return isBorder(at + o); });
        fi_ctrlPts[PointIndex(col, row)].SetHeight(isBorder(at) ? 0
                                                   : isBeside   ? FirstLevel
                                                                : Unplaced);
    });

    float level = FirstLevel;
    // Without ledges the points run 0 at the border, then -1, -3, -5 going inwards. A round that
    // places nothing ends the loop, as no point is left to start a lower ring from.
    while (SpreadBottomLevel(level)) {
        level -= LevelStep;
    }
    // Only a map without a border has points that no ring reaches.
    for (ControlPoint& point : fi_ctrlPts) {
        if (point.height == Unplaced) {
            point.SetHeight(FirstLevel);
        }
    }
}

bool TileMapGenerator::SpreadBottomLevel(float level) {
    bool placedAny = false;

    // A ledge may grow against the direction of the scan, which then has to come by again.
    for (bool ledgeGrew = true; std::exchange(ledgeGrew, false);) {
        ForEachPoint([&](int col, int row) {
            if (fi_ctrlPts[PointIndex(col, row)].height != level) {
                return;
            }
            // The first ring is exempt, so the bottom sinks at least once before a ledge can hold
            // it level.
            const bool isLedge = level != FirstLevel && NoiseAt(col, row) >= LedgeNoise;
            for (const Offset& offset : std::span(Neighbours).first<4>()) {
                const Offset at = Offset(col, row) + offset;
                if (HasPoint(at.x, at.y) && fi_ctrlPts[PointIndex(at.x, at.y)].height == Unplaced) {
                    // The first point to reach a neighbour settles its level; later ones find it
                    // placed. From -3, a ledge hands on -3 and other points hand on -5.
                    fi_ctrlPts[PointIndex(at.x, at.y)].SetHeight(isLedge ? level
                                                                         : level - LevelStep);
                    placedAny = true;
                    ledgeGrew |= isLedge;
                }
            }
        });
    }
    return placedAny;
}

void TileMapGenerator::GenerateFIMeshes() {
    if (!HasPoint(0, 0) || fi_ctrlPts.size() != ctrlPts.size()) {
        return;
    }
    // Patches are generated along the edges, so these must follow the new heights before a tile is
    // classified.
    GeneratedEdges(Bottom(), Profile(rampSplineID));
    ForEachTile([&](int col, int row) {
        if (tiles[TileIndex(col, row)].type != TileType::Border) {
            GetMeshPatchData(col, row, Bottom(), 0, true, false, true);
            // The mesh has just been filled from its patch and faces up; turning it must wait
            // until then.
            fi_tiles[TileIndex(col, row)].ReverseMesh();
            fi_tiles[TileIndex(col, row)].ApplyMesh();
        }
    });
}

Vector3 TileMapGenerator::RecalculateBottomPos() const {
    if (!bottomGroup || !terrainGroup) {
        return Vector3(0);
    }
    // Puts the bottom's height -1 level with the surface's border, also at -1, when the terrain
    // group stands at 0. With the terrain stretched to 3 and the bottom at 1, the offset is -2:
    // both meet at -3. GenerateFI leaves the bottom at 0, so a stretched terrain needs
    // ReAdjustBottom afterwards.
    return {0, bottomGroup->LocalScale().y - terrainGroup->LocalScale().y, 0};
}

void TileMapGenerator::ReAdjustBottom() {
    if (bottomGroup && terrainGroup) {
        bottomGroup->SetPosition(RecalculateBottomPos());
    }
}

}  // namespace TileSystem

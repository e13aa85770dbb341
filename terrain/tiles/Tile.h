#pragma once

#include <array>
#include <span>

#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "terrain/tiles/MeshPatch.h"

namespace TileSystem {

enum class TileType { General, Flat, Border, Ramp };

/// One cell of the grid, and the scene object that shows it.
///
/// A texture layer's mask is the set of corners painted with it: bit 0 south-east, 1 south-west,
/// 2 north-east, 3 north-west. Its variation is a quarter turn, plus 4 when mirrored. Both reach
/// the shader as one code a layer, in the four channels of the vertex colour.
class Tile {
public:
    using LayerValues = std::array<int, LayerCount>;

    /// A patch, and the quarter turns that make it fit.
    struct Fit {
        SharedPatch Patch;
        int Phase = 0;
    };

    static constexpr int AllCorners = 15;

    SceneObject* TileMeshObj() const { return m_object; }
    void SetTileMeshObj(SceneObject* object);

    /// Holds the mesh as well as drawing it. Null once the object is gone.
    Platform::MeshRenderer* meshRenderer() const { return m_renderer; }

    /// Takes the patch and its turn; the object follows with the next three calls.
    void Show(Fit fit);
    void ApplyTransform() const;

    /// Fills the mesh from the patch; the colours are lost.
    void GenerateMesh() const;

    /// Hands the mesh to the collider. Border tiles stop no rays.
    void ApplyMesh() const;

    /// Maps the patch from above, upright in the world however the tile is turned.
    std::vector<Vector2> CalculateUV() const;
    static Vector2 RotateUV(Vector2 uv, int phase);

    /// Makes the mesh face down.
    void ReverseMesh() const;

    /// A ramp takes the normals of its four control points. They go into the shared patch.
    void GetCornerNormal(int col, int row, int mapHeight,
                         const std::vector<ControlPoint>& controlPts) const;

    void Destory();

    /// Sets one corner's bit in every layer, and takes over that corner's variations.
    void UpdateTileTexture(int bitPos, std::span<const int> textureValue,
                           std::span<const int> textureVari, bool setColor);
    void ResetLayerRotation(int layer);
    void SetMeshColor() const;

    static Color TextureEncodeToColor(const LayerValues& masks, const LayerValues& variations);

    /// Bits 0 to 3 are the mask as the mirrored and turned pattern sees it, bit 4 is the mirror
    /// flag and bits 5 and 6 the turn.
    static int EncodeToColorChannel(int textureMask, int variation);

    /// Swaps east and west.
    static int MirrorTextureMask(int mask);
    static int RotateTextureMask(int mask, int phase);
    static int ModifyBit(int n, int pos, int b);

    TileType type = TileType::General;
    int tileSetId = 0;

    /// Its centre, at the height of its lowest corner.
    Vector3 position{0};
    /// Degrees: 0, -90, -180 or -270.
    float y_rotation = 0;
    float tileSize = 1;
    SharedPatch meshPatch;

    // For tile-set tiles: whether the patch is cut off at height 1, and which variant it is,
    // counting from 1. Variation 0 is a random one.
    bool Clamp = false;
    int MeshPatchVariation = 0;

    /// Null in the bottom layer.
    Handle<Platform::MeshCollider> tile_meshCollider;

    LayerValues textureMasks{};
    LayerValues textureVariation{};

private:
    Platform::Mesh* MeshOrNull() const;

    Handle<SceneObject> m_object;
    Handle<Platform::MeshRenderer> m_renderer;
};

}  // namespace TileSystem

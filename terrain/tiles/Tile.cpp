/*
 * Shows a patch through the mesh of a scene object and encodes the painted layers in its vertex
 * colours. SetTileMeshObj has to supply the object before ApplyTransform or GenerateMesh runs.
 * Show only stores the patch and its turn; GenerateMesh copies the patch into the mesh, and
 * ApplyMesh passes that mesh to the collider. GenerateMesh clears the mesh, so SetMeshColor has to
 * follow it.
 */
#include "terrain/tiles/Tile.h"

namespace TileSystem {
namespace {

/// Keeps the planar coordinates a little inside the unit square.
constexpr float UvInset = 15.0f / 16;
constexpr float CodesPerChannel = 256;

/// For each bit of a result, the bit of the mask that it is taken from.
using BitOrder = std::array<int, 4>;

// With the order {1, 0, 3, 2}, mask 1 becomes 2, since bit 1 of the result is read from bit 0.
int Reorder(int mask, const BitOrder& order) {
    int result = 0;
    for (int bit = 0; bit < 4; ++bit) {
        result |= (mask >> order[bit] & 1) << bit;
    }
    return result;
}

}  // namespace

void Tile::SetTileMeshObj(SceneObject* object) {
    m_object = object;
    m_renderer = object ? object->GetComponent<Platform::MeshRenderer>() : nullptr;
}

Platform::Mesh* Tile::MeshOrNull() const {
    return m_renderer ? m_renderer->SharedMesh().get() : nullptr;
}

void Tile::Show(Fit fit) {
    meshPatch = std::move(fit.Patch);
    y_rotation = static_cast<float>(fit.Phase * -90);
}

void Tile::ApplyTransform() const {
    Transform& transform = m_object->GetTransform();
    transform.SetLocalRotation(Platform::AngleAxis(y_rotation, Platform::Direction::Up));
    transform.SetLocalPosition(position);
}

void Tile::GenerateMesh() const {
    if (!MeshOrNull()) {
        m_renderer->SetSharedMesh(std::make_shared<Platform::Mesh>());
    }
    Platform::MeshData& mesh = MeshOrNull()->Edit();
    // Cleared before the test, so a tile without a patch ends with an empty mesh.
    mesh.Clear();
    if (!meshPatch) {
        return;
    }
    mesh.Positions = meshPatch->points;
    mesh.Normals = meshPatch->normals;
    mesh.Uv0 = meshPatch->uvs.empty() ? CalculateUV() : meshPatch->uvs;
    mesh.Uv1 = meshPatch->uv2s;
    mesh.Indices().assign(meshPatch->tris.begin(), meshPatch->tris.end());
}

void Tile::ApplyMesh() const {
    if (tile_meshCollider && MeshOrNull()) {
        // A border tile clears its collision mesh.
        tile_meshCollider->SetSharedMesh(type == TileType::Border ? nullptr
                                                                  : m_renderer->SharedMesh());
    }
}

std::vector<Vector2> Tile::CalculateUV() const {
    // Undoes the product in Show: -270 gives phase 3.
    const int phase = Platform::TruncateToInt(y_rotation / -90);
    std::vector<Vector2> uvs;
    uvs.reserve(meshPatch->points.size());
    for (const Vector3& point : meshPatch->points) {
        // A point on the tile's east edge lies at half a tile, so it maps to 0.5 * 15 / 16 + 0.5 =
        // 0.96875.
        uvs.push_back(RotateUV(Platform::ToGround(point) / tileSize * UvInset + 0.5f, phase));
    }
    return uvs;
}

// Quarter turns about the middle of the unit square: phase 1 takes (1, 0) to (1, 1).
Vector2 Tile::RotateUV(Vector2 uv, int phase) {
    switch (phase) {
        case 1: return {1 - uv.y, uv.x};
        case 2: return {1 - uv.x, 1 - uv.y};
        case 3: return {uv.y, 1 - uv.x};
        default: return uv;
    }
}

void Tile::ReverseMesh() const {
    if (!MeshOrNull()) {
        return;
    }
    Platform::MeshData& mesh = MeshOrNull()->Edit();
    std::vector<uint32_t>& indices = mesh.Indices();
    // Trading two corners flips a triangle's winding, and the normals are negated to match. A
    // second call undoes both.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::swap(indices[i + 1], indices[i + 2]);
    }
    for (Vector3& normal : mesh.Normals) {
        normal = -normal;
    }
}

void Tile::GetCornerNormal(int col, int row, int mapHeight,
                           const std::vector<ControlPoint>& controlPts) const {
    if (type != TileType::Ramp) {
        return;
    }
    // Control points are stored column by column. With `mapHeight` 5, column 2 and row 1 give 11,
    // 12, 17 and 16, in the corner order of the patch's first four points.
    const int southWest = row + col * mapHeight;
    const int corners[] = {southWest, southWest + 1, southWest + mapHeight + 1,
                           southWest + mapHeight};
    for (int i = 0; i < 4; ++i) {
        // Written to the patch, so the mesh shows it only after the next GenerateMesh.
        meshPatch->normals.at(i) = controlPts.at(corners[i]).vertexData.normal;
    }
}

void Tile::Destory() {
    meshPatch = nullptr;
    Platform::DestroyNow(m_object);
}

void Tile::UpdateTileTexture(int bitPos, std::span<const int> textureValue,
                             std::span<const int> textureVari, bool setColor) {
    for (int layer = 0; layer < LayerCount; ++layer) {
        // Each corner owns one bit of the mask, but the variation belongs to the whole tile, so
        // the last corner to be updated decides it.
        textureMasks[layer] = ModifyBit(textureMasks[layer], bitPos, textureValue[layer]);
        textureVariation[layer] = textureVari[layer];
    }
    if (setColor) {
        SetMeshColor();
    }
}

void Tile::ResetLayerRotation(int layer) {
    if (IsIndexOf(layer, textureVariation)) {
        textureVariation[layer] = 0;
        SetMeshColor();
    }
}

void Tile::SetMeshColor() const {
    if (MeshOrNull()) {
        Platform::MeshData& mesh = MeshOrNull()->Edit();
        mesh.Colors.assign(mesh.Positions.size(),
                           TextureEncodeToColor(textureMasks, textureVariation));
    }
}

Color Tile::TextureEncodeToColor(const LayerValues& masks, const LayerValues& variations) {
    const auto channel = [&](int layer) {
        return EncodeToColorChannel(masks[layer], variations[layer]) / CodesPerChannel;
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

// Packs the reordered mask into the low four bits and adds 16 for each `mirror` and 32 for each
// `turn`. Mask 1 with variation 5 has both at 1: mirrored it is 2, reordered 4, and the code is 4
// + 16 + 32 = 52.
int Tile::EncodeToColorChannel(int textureMask, int variation) {
    constexpr BitOrder CodeBits[] = {{2, 3, 0, 1}, {0, 2, 1, 3}, {1, 0, 3, 2}, {3, 1, 2, 0}};
    const int mirror = variation / 4;
    const int turn = variation % 4;
    if (textureMask == 0) {
        return 0;
    }
    // A fully painted tile ignores `turn`, and only `mirror` 2 changes its code.
    if (textureMask == AllCorners) {
        return mirror == 2 ? AllCorners + 16 : mirror >= 0 && mirror <= 3 ? AllCorners : 0;
    }
    const int mask = mirror == 1 ? MirrorTextureMask(textureMask) : textureMask;

    // A file may hold any variation, so the sum is left to wrap.
    return static_cast<int>(Reorder(mask, CodeBits[std::max(turn, 0)]) + 16u * mirror + 32u * turn);
}

// Trades bit 0 with 1 and bit 2 with 3, which are the tile's west and east corners.
int Tile::MirrorTextureMask(int mask) {
    return Reorder(mask, {1, 0, 3, 2});
}

// Phase 1 moves bit 0 to 2, 2 to 3, 3 to 1 and 1 to 0, the same direction as RotateUV. Other
// phases than 1 to 3 leave the mask alone.
int Tile::RotateTextureMask(int mask, int phase) {
    constexpr BitOrder Turns[] = {{1, 3, 0, 2}, {3, 2, 1, 0}, {2, 0, 3, 1}};
    return phase >= 1 && phase <= 3 ? Reorder(mask, Turns[phase - 1]) : mask;
}

// Clears the bit before setting it, and only the lowest bit of `b` counts: 5 with position 1 and
// `b` 1 gives 7.
int Tile::ModifyBit(int n, int pos, int b) {
    return (n & ~(1 << pos)) | (b & 1) << pos;
}

}  // namespace TileSystem

#include "animation/models/DrawnBounds.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace QM_AnimationSystem {
namespace {

using Platform::Bounds;

/// The shaders whose way of placing a vertex this knows, from the skinning or the model's space.
enum class Placing { Body, Shadow };

std::optional<Placing> PlacingOf(const Material& material) {
    const std::string& shader = material.GetShader()->Name();
    if (shader == "AnimationInstancing/Mobile_VertLit" || shader == "Props/MobileDiffuse") {
        return Placing::Body;
    }
    if (shader == "AnimationInstancing/Shadow" || shader == "Props/Shadow") {
        return Placing::Shadow;
    }
    return std::nullopt;
}

bool IsAnimated(const Material& material) {
    const std::string& shader = material.GetShader()->Name();
    return shader.starts_with("AnimationInstancing/");
}

/// Past this many places of vertices in poses, a model is too large to be posed through at load
/// time, and is drawn whole.
constexpr size_t MaxPlacingsLookedAt = 1 << 22;

/// The shaders' rounding may differ from this one's by a few units in the last place.
Bounds Grown(const Bounds& box) {
    const Vector3 size = box.Size();
    return box.Grown(1e-3f + 1e-3f * std::max({size.x, size.y, size.z}));
}

bool IsFinite(const Bounds& box) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(box.Min[axis]) || !std::isfinite(box.Max[axis])) {
            return false;
        }
    }
    return true;
}

/// The places of the vertices that follow each bone, by bone; none when a vertex names a bone that
/// is not a whole number, or weighs its bones other than as shares of the whole, so that its place
/// could lie outside what its bones' places for it span.
std::optional<std::vector<std::vector<Vector3>>> VerticesByBone(const Platform::MeshData& mesh,
                                                                bool softSkin) {
    constexpr float MaxBone = 1 << 16;
    std::vector<std::vector<Vector3>> byBone;
    for (size_t v = 0; v < mesh.Positions.size(); ++v) {
        const Vector4 bones = v < mesh.Data0.size() ? mesh.Data0[v] : Vector4(0);
        const Vector4 weights = v < mesh.Data1.size() ? mesh.Data1[v] : Vector4(0);
        if (softSkin && (glm::any(glm::lessThan(weights, Vector4(0))) ||
                         weights.y + weights.z + weights.w > 1)) {
            return std::nullopt;
        }
        for (int i = 0; i < (softSkin ? 4 : 1); ++i) {
            if (i > 0 && weights[i] == 0) {
                continue;
            }
            const float bone = bones[i];
            if (!(bone >= 0 && bone < MaxBone) || bone != std::floor(bone)) {
                return std::nullopt;
            }
            const auto number = static_cast<size_t>(bone);
            byBone.resize(std::max(byBone.size(), number + 1));
            byBone[number].push_back(mesh.Positions[v]);
        }
    }
    return byBone;
}

std::optional<Bounds> MeshBox(const Platform::MeshData& mesh) {
    if (mesh.Positions.empty()) {
        return std::nullopt;
    }
    Bounds box{mesh.Positions.front(), mesh.Positions.front()};
    for (const Vector3& position : mesh.Positions) {
        box.Encapsulate(position);
    }
    return box;
}

/// How far a shadow reaches along the ground for each unit of height above it: the shadow shader
/// never lets the sun stand lower than this over the horizon.
constexpr float LowestSunHeight = 0.35f;

}  // namespace

// Each block's rows for each bone, as the shader finds them. A blend between two poses, and a
// vertex shared between bones, lie between places inside the box.
std::optional<Bounds> DrawnBounds::Posed(const Platform::MeshData& mesh,
                                         const AnimationTexture& bones, bool softSkin) {
    const std::shared_ptr<Texture>& texture = bones.BoneTexture;
    if (!texture || texture->Texels().empty() || mesh.Positions.empty()) {
        return std::nullopt;
    }
    const auto byBone = VerticesByBone(mesh, softSkin);
    if (!byBone) {
        return std::nullopt;
    }
    const int width = texture->Width();
    const int height = texture->Height();
    const int blockWidth = std::max(bones.BlockWidth, 1);
    const int blockHeight = std::max(bones.BlockHeight, 1);
    size_t placings = 0;
    for (const std::vector<Vector3>& vertices : *byBone) {
        placings += vertices.size();
    }
    const size_t blocks = static_cast<size_t>(width / blockWidth + 1) * (height / blockHeight + 2);
    if (blocks * placings > MaxPlacingsLookedAt) {
        return std::nullopt;
    }

    std::optional<Bounds> all;
    const auto pose = [&](const std::vector<Vector3>& vertices, int x, int row) {
        const Vector4 rows[3] = {texture->Pixel(x, row).ToVector(),
                                 texture->Pixel(x + 1, row).ToVector(),
                                 texture->Pixel(x + 2, row).ToVector()};
        for (const Vector3& vertex : vertices) {
            const Vector4 point(vertex, 1);
            const Vector3 placed(glm::dot(point, rows[0]), glm::dot(point, rows[1]),
                                 glm::dot(point, rows[2]));
            all ? all->Encapsulate(placed) : void(all = Bounds{placed, placed});
        }
    };
    for (int x = 0; x + 2 < width; x += blockWidth) {
        for (size_t bone = 0; bone < byBone->size(); ++bone) {
            const std::vector<Vector3>& vertices = (*byBone)[bone];
            if (vertices.empty()) {
                continue;
            }
            for (int y = 0; y < height; y += blockHeight) {
                pose(vertices, x, std::min(y + static_cast<int>(bone), height - 1));
            }
            // A frame past the texture's last block reads its top row.
            pose(vertices, x, height - 1);
        }
    }
    return all;
}

DrawnBounds::DrawnBounds(const Platform::Mesh& mesh,
                         std::span<const std::shared_ptr<Material>> passes,
                         const std::optional<Bounds>& posed) {
    for (const std::shared_ptr<Material>& material : passes) {
        std::optional<Pass>& pass = m_passes.emplace_back();
        const std::optional<Placing> placing = material ? PlacingOf(*material) : std::nullopt;
        if (!placing) {
            continue;
        }
        const std::optional<Bounds> local = IsAnimated(*material) ? posed : MeshBox(mesh.Data());
        if (local && IsFinite(*local)) {
            pass = Pass{Grown(*local), placing == Placing::Shadow,
                        material->GetFloat("_shadowHeightOffset")};
        }
    }
}

Platform::Bounds DrawnBounds::InWorld(size_t pass, const Matrix4& localToWorld) const {
    const Pass& drawn = *m_passes[pass];
    Bounds box = drawn.Local.Transformed(localToWorld);
    if (!drawn.IsShadow) {
        return box;
    }
    // A point's shadow lies on the ground away from the sun, by its height over the sun's.
    const float reach = std::max(box.Max.y, 0.0f) / LowestSunHeight;
    box.Min = {box.Min.x - reach, drawn.GroundHeight, box.Min.z - reach};
    box.Max = {box.Max.x + reach, drawn.GroundHeight, box.Max.z + reach};
    return box;
}

}  // namespace QM_AnimationSystem

/*
 * Prepares the materials and meshes that show sheets of frames, either as instanced quads or as
 * one mesh holding a package's worth of quads. In the second case each quad carries its number as
 * a vertex colour, by which the shader tells it from the others.
 */
#include "animation/effects/Sheets.h"

#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace QM_AnimationSystem::Sheets {
namespace {

const Platform::PropertyName UnitCountName = "unitCount";

}  // namespace

bool IsStillImage(const Material& material) {
    return material.GetFloat("_Animated") == 0;
}

void PrepareSource(Material& source, bool useInstancing) {
    source.EnableInstancing = useInstancing;
    source.SetKeyword("Animated", !IsStillImage(source));
}

InstancingPackage CreatePackage(const Material& source, bool useInstancing) {
    InstancingPackage package;
    // Each package owns a copy, so that keywords set on it do not reach the source or another
    // package.
    Material& material = *package.Material.emplace_back(source.Copy());
    material.EnableInstancing = useInstancing;
    material.SetKeyword("INSTANCING_ON", useInstancing);
    return package;
}

Color EncodeIntToColor(int index) {
    // Index 99 gives red 0 and green 99/256; index 300 gives red 1/256 and green 44/256.
    return {(index / 256) / 256.0f, (index % 256) / 256.0f, 1, 1};
}

std::shared_ptr<Mesh> CreateMasterMesh(int quadCount) {
    Platform::MeshData quad = Mesh::Quad()->Data();
    Platform::MeshData all;
    for (int i = 0; i < quadCount; ++i) {
        // All corners of a quad get the same colour, so that interpolation across it leaves the
        // number unchanged.
        quad.Colors.assign(quad.Positions.size(), EncodeIntToColor(i));
        all.Append(quad, Matrix4(1));
    }
    return std::make_shared<Mesh>(std::move(all));
}

void DrawMasterMesh(const std::shared_ptr<Mesh>& masterMesh, const Matrix4& matrix,
                    InstancingPackage& package) {
    package.PropertyBlock.SetInt(UnitCountName, package.InstancingCount);
    Platform::Graphics::DrawMesh(masterMesh, matrix, package.Material.front(), Layer,
                                 &package.PropertyBlock);
}

}  // namespace QM_AnimationSystem::Sheets

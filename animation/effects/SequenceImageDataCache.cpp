#include "animation/effects/SequenceImageDataCache.h"

#include "animation/effects/SequenceImageAnimator.h"
#include "animation/effects/Sheets.h"
#include "platform/render/Graphics.h"

namespace QM_AnimationSystem {
namespace {

const Platform::PropertyName FrameIndexName = "_FrameIndex";
const Platform::PropertyName TintColorName = "tintColor";
const Platform::PropertyName UnitCountName = "unitCount";
const Platform::PropertyName WorldMatrixName = "worldMatrix";

}  // namespace

SequenceImageDataCache::SequenceImageDataCache(std::shared_ptr<Material> source, int packageSize,
                                               std::shared_ptr<Mesh> masterMesh)
    : DrawCache(packageSize),
      m_sourceMaterial(std::move(source)),
      m_masterMesh(std::move(masterMesh)),
      m_isStatic(Sheets::IsStillImage(*m_sourceMaterial)) {
    Sheets::PrepareSource(*m_sourceMaterial, UsesInstancing());
    AddPackage();
}

void SequenceImageDataCache::Pack(const SequenceImageAnimator& animator) {
    const auto [data, slot] = NextSlot();
    data.WorldMatrix[slot] = animator.LocalToWorldMatrix();
    data.TintColor[slot] = animator.TintColor;
    if (!m_isStatic) {
        data.FrameIndex[slot] = animator.CurrentFrameIndex;
    }
}

InstancingPackage SequenceImageDataCache::CreatePackage() const {
    InstancingPackage package = Sheets::CreatePackage(*m_sourceMaterial, UsesInstancing());
    package.Material.front()->SetKeyword("Scripted", !UsesInstancing());
    return package;
}

void SequenceImageDataCache::DrawPackage(InstancingPackage& package,
                                         const QM_AnimationSystem::InstanceData& data) const {
    Platform::PropertyBlock& block = package.PropertyBlock;
    block.SetVectorArray(TintColorName, data.TintColor);
    if (!m_isStatic) {
        block.SetFloatArray(FrameIndexName, data.FrameIndex);
    }

    if (UsesInstancing()) {
        Platform::Graphics::DrawMeshInstanced(Mesh::Quad(), PackedMatrices(package, data),
                                              package.Material.front(), Sheets::Layer, &block);
    } else {
        block.SetInt(UnitCountName, package.InstancingCount);
        block.SetMatrixArray(WorldMatrixName, data.WorldMatrix);
        Platform::Graphics::DrawMesh(m_masterMesh, Matrix4(1), package.Material.front(),
                                     Sheets::Layer, &block);
    }
}

}  // namespace QM_AnimationSystem

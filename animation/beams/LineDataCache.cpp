#include "animation/beams/LineDataCache.h"

#include "animation/beams/LineAnimator.h"
#include "animation/effects/Sheets.h"
#include "platform/render/Graphics.h"

namespace QM_AnimationSystem {
namespace {

const Platform::PropertyName FrameIndexName = "_FrameIndex";
const Platform::PropertyName TransitionProgressName = "_TransitionProgress";
const Platform::PropertyName StartPointName = "_StartPt";
const Platform::PropertyName EndPointName = "_EndPt";
const Platform::PropertyName WidthName = "_Width";
const Platform::PropertyName TintColorName = "tintColor";
const Platform::PropertyName UnitCountName = "unitCount";

/// Lays the master mesh over the whole map, so that it is sorted as if it were everywhere.
const Matrix4 CoverMapMatrix =
    Platform::Compose({15.5f, 1, 15.5f}, Platform::Euler(90, 0, 0), Vector3(32));

}  // namespace

LineInstanceData::LineInstanceData(int size)
    : WorldMatrix(size),
      FrameIndex(size),
      TransitionProgress(size),
      Widths(size),
      StartPts(size),
      EndPts(size),
      TintColor(size) {}

LineDataCache::LineDataCache(std::shared_ptr<Material> source, int packageSize,
                             std::shared_ptr<Mesh> masterMesh)
    : DrawCache(packageSize),
      m_sourceMaterial(std::move(source)),
      m_masterMesh(std::move(masterMesh)),
      m_isStatic(Sheets::IsStillImage(*m_sourceMaterial)) {
    Sheets::PrepareSource(*m_sourceMaterial, UsesInstancing());
    AddPackage();
}

void LineDataCache::Pack(const LineAnimator& animator) {
    const auto [data, slot] = NextSlot();
    data.StartPts[slot] = Vector4(animator.RootPosition(), 0);
    data.EndPts[slot] = Vector4(animator.TargetPos, 0);
    data.Widths[slot] = animator.Width;
    data.TintColor[slot] = animator.TintColor;
    data.WorldMatrix[slot] = animator.LocalToWorldMatrix();
    if (!m_isStatic) {
        data.FrameIndex[slot] = animator.CurrentFrameIndex;
        data.TransitionProgress[slot] = animator.TransitionValue;
    }
}

InstancingPackage LineDataCache::CreatePackage() const {
    return Sheets::CreatePackage(*m_sourceMaterial, UsesInstancing());
}

void LineDataCache::DrawPackage(InstancingPackage& package, const LineInstanceData& data) const {
    Platform::PropertyBlock& block = package.PropertyBlock;
    block.SetVectorArray(TintColorName, data.TintColor);
    if (!m_isStatic) {
        block.SetFloatArray(FrameIndexName, data.FrameIndex);
        block.SetFloatArray(TransitionProgressName, data.TransitionProgress);
        block.SetVectorArray(StartPointName, data.StartPts);
        block.SetVectorArray(EndPointName, data.EndPts);
        block.SetFloatArray(WidthName, data.Widths);
    }

    if (UsesInstancing()) {
        Platform::Graphics::DrawMeshInstanced(Mesh::Quad(), PackedMatrices(package, data),
                                              package.Material.front(), Sheets::Layer, &block);
    } else {
        block.SetInt(UnitCountName, package.InstancingCount);
        Platform::Graphics::DrawMesh(m_masterMesh, CoverMapMatrix, package.Material.front(),
                                     Sheets::Layer, &block);
    }
}

}  // namespace QM_AnimationSystem

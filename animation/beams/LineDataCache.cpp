/*
 * Gathers the beams of one name into per-package arrays and hands these to the shader. Pack fills
 * one slot in every array the image needs; DrawPackage later copies the arrays of a package into
 * its property block and draws it. IsStatic decides in both places whether the flipbook values
 * take part.
 */
#include "animation/beams/LineDataCache.h"

#include "animation/beams/LineAnimator.h"

namespace QM_AnimationSystem {
namespace {

const Platform::PropertyName FrameIndexName = "_FrameIndex";
const Platform::PropertyName TransitionProgressName = "_TransitionProgress";
const Platform::PropertyName StartPointName = "_StartPt";
const Platform::PropertyName EndPointName = "_EndPt";
const Platform::PropertyName WidthName = "_Width";
const Platform::PropertyName TintColorName = "tintColor";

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
    : SheetCache(std::move(source), packageSize, std::move(masterMesh)) {
    AddPackage();
}

// The same slot is used in each array, as the shader finds a beam's values by one index. For a
// still image the frame entries keep the zeros they were built with.
void LineDataCache::Pack(const LineAnimator& animator) {
    const auto [data, slot] = NextSlot();
    data.StartPts[slot] = Vector4(animator.RootPosition(), 0);
    data.EndPts[slot] = Vector4(animator.TargetPos, 0);
    data.Widths[slot] = animator.Width;
    data.TintColor[slot] = animator.TintColor;
    data.WorldMatrix[slot] = animator.LocalToWorldMatrix();
    if (!IsStatic()) {
        data.FrameIndex[slot] = animator.CurrentFrameIndex;
        data.TransitionProgress[slot] = animator.TransitionValue;
    }
}

// The arrays go over at their full length, however many beams were packed. Ends and width are
// packed for still images too, but are sent for flipbooks only, so a still beam's width shows only
// through the scale in its matrix.
void LineDataCache::DrawPackage(InstancingPackage& package, const LineInstanceData& data) const {
    Platform::PropertyBlock& block = package.PropertyBlock;
    block.SetVectorArray(TintColorName, data.TintColor);
    if (!IsStatic()) {
        block.SetFloatArray(FrameIndexName, data.FrameIndex);
        block.SetFloatArray(TransitionProgressName, data.TransitionProgress);
        block.SetVectorArray(StartPointName, data.StartPts);
        block.SetVectorArray(EndPointName, data.EndPts);
        block.SetFloatArray(WidthName, data.Widths);
    }
    DrawQuads(package, data, CoverMapMatrix);
}

}  // namespace QM_AnimationSystem

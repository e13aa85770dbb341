#pragma once

#include "animation/effects/SheetCache.h"

namespace QM_AnimationSystem {

class LineAnimator;

/// What the shader gets for one package: entry k of each array belongs to the k-th beam packed.
struct LineInstanceData {
    explicit LineInstanceData(int size);

    std::vector<Matrix4> WorldMatrix;
    std::vector<float> FrameIndex;
    std::vector<float> TransitionProgress;
    std::vector<float> Widths;
    std::vector<Vector4> StartPts;
    std::vector<Vector4> EndPts;
    std::vector<Vector4> TintColor;
};

/// The draw cache of all beams of one name. A still image is not told its ends or its width: it
/// has only its matrix to go by.
class LineDataCache final : public SheetCache<LineInstanceData> {
public:
    /// With a master mesh it draws that; without one, instanced quads.
    LineDataCache(std::shared_ptr<Material> source, int packageSize,
                  std::shared_ptr<Mesh> masterMesh);

    void Pack(const LineAnimator& animator);

private:
    void DrawPackage(InstancingPackage& package, const LineInstanceData& data) const override;
};

}  // namespace QM_AnimationSystem

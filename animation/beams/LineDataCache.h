#pragma once

#include "animation/DrawCache.h"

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
class LineDataCache final : public DrawCache<LineInstanceData> {
public:
    /// With a master mesh it draws that; without one, instanced quads.
    LineDataCache(std::shared_ptr<Material> source, int packageSize,
                  std::shared_ptr<Mesh> masterMesh);

    const Material& SourceMaterial() const { return *m_sourceMaterial; }

    void Pack(const LineAnimator& animator);

private:
    InstancingPackage CreatePackage() const override;
    void DrawPackage(InstancingPackage& package, const LineInstanceData& data) const override;

    bool UsesInstancing() const { return !m_masterMesh; }

    std::shared_ptr<Material> m_sourceMaterial;
    std::shared_ptr<Mesh> m_masterMesh;
    bool m_isStatic;
};

}  // namespace QM_AnimationSystem

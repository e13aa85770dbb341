#pragma once

#include "animation/dev/SkinningExperiment.h"

namespace QM_AnimationSystem {

/// Sends the shader only a place and a frame number for each of fifty instances; it finds their
/// bones in "_AnimTex". They stand where the objects below this one stood at the start.
class GpuTexSkinning final : public SkinningExperiment {
public:
    GpuTexSkinning()
        : SkinningExperiment({.SubCount = InstanceCount, .VertLimit = 512, .RedStep = 0.25f}) {}

private:
    static constexpr int InstanceCount = 50;

    void Prepare(Material& material) override;
    void FillArray(std::vector<Vector4>& rows) const override;

    /// Its own comes first.
    std::vector<Matrix4> m_places;
};

}  // namespace QM_AnimationSystem

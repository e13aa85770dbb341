#pragma once

#include "animation/dev/SkinningExperiment.h"

namespace QM_AnimationSystem {

/// Sends the shader the bones of four instances of the first clip, a tenth of a second apart.
class CpuSkinningTest final : public SkinningExperiment {
public:
    static void Describe(Platform::FieldTable<CpuSkinningTest>& table);

    CpuSkinningTest() : SkinningExperiment({.SubCount = 7, .VertLimit = 512, .RedStep = 0.125f}) {}

    /// Where the instances stand. One without a place is not seen.
    std::vector<Platform::Handle<Platform::Transform>> Transforms;

private:
    void FillArray(std::vector<Vector4>& rows) const override;
};

}  // namespace QM_AnimationSystem

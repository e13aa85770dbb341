#pragma once

#include <memory>
#include <vector>

#include "animation/Types.h"
#include "platform/render/PropertyBlock.h"

namespace QM_AnimationSystem {

/// A batch of instances that takes one draw call a pass.
struct InstancingPackage {
    /// One a pass; the package's own copies.
    std::vector<std::shared_ptr<Platform::Material>> Material;
    int SubMeshCount = 1;

    /// Instances packed in this frame, of `Size` at most.
    int InstancingCount = 0;
    int Size = 0;

    /// Carries the instances' arrays to the shader.
    Platform::PropertyBlock PropertyBlock;
};

}  // namespace QM_AnimationSystem

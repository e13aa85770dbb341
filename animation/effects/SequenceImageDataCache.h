#pragma once

#include "animation/InstanceData.h"
#include "animation/effects/SheetCache.h"

namespace QM_AnimationSystem {

class SequenceImageAnimator;

/// The draw cache of all flipbooks of one name.
class SequenceImageDataCache final : public SheetCache<InstanceData> {
public:
    /// With a master mesh it draws that; without one, instanced quads.
    SequenceImageDataCache(std::shared_ptr<Material> source, int packageSize,
                           std::shared_ptr<Mesh> masterMesh);

    void Pack(const SequenceImageAnimator& animator);

private:
    InstancingPackage CreatePackage() const override;
    void DrawPackage(InstancingPackage& package,
                     const QM_AnimationSystem::InstanceData& data) const override;
};

}  // namespace QM_AnimationSystem

#pragma once

#include "animation/DrawCache.h"
#include "animation/InstanceData.h"

namespace QM_AnimationSystem {

class SequenceImageAnimator;

/// The draw cache of all flipbooks of one name.
class SequenceImageDataCache final : public DrawCache<InstanceData> {
public:
    /// With a master mesh it draws that; without one, instanced quads.
    SequenceImageDataCache(std::shared_ptr<Material> source, int packageSize,
                           std::shared_ptr<Mesh> masterMesh);

    const Material& SourceMaterial() const { return *m_sourceMaterial; }

    void Pack(const SequenceImageAnimator& animator);

private:
    InstancingPackage CreatePackage() const override;
    void DrawPackage(InstancingPackage& package,
                     const QM_AnimationSystem::InstanceData& data) const override;

    bool UsesInstancing() const { return !m_masterMesh; }

    std::shared_ptr<Material> m_sourceMaterial;
    std::shared_ptr<Mesh> m_masterMesh;
    bool m_isStatic;
};

}  // namespace QM_AnimationSystem

#pragma once

#include "animation/DrawCache.h"
#include "animation/InstanceData.h"
#include "animation/models/DrawnBounds.h"

namespace QM_AnimationSystem {

class GpuAnimator;

/// What all instances of one model in one look have in common.
struct Prototype {
    std::shared_ptr<Platform::Mesh> Mesh;

    /// One a pass, with all that the model gives them; packages draw with copies.
    std::vector<std::shared_ptr<Material>> Materials = {};

    /// When set, pass 1 draws this in place of the mesh.
    std::shared_ptr<Platform::Mesh> ShadowQuad = {};
    int Layer = 0;

    /// Around the mesh in all its poses; none for a model that is not skinned, or whose poses are
    /// not known to stay within a box.
    std::optional<Platform::Bounds> PosedBounds = {};
};

/// The draw cache of one model in one look.
class VertexCache final : public DrawCache<InstanceData> {
public:
    /// Without instancing, every instance is a package of its own.
    VertexCache(Prototype prototype, bool isStatic, bool useInstancing);

    const Prototype& GetPrototype() const { return m_prototype; }

    /// Whether the model has no clips.
    bool IsStatic() const { return m_isStatic; }

    void Pack(const GpuAnimator& animator);

private:
    InstancingPackage CreatePackage() const override;
    void DrawPackage(InstancingPackage& package,
                     const QM_AnimationSystem::InstanceData& data) const override;

    /// The boxes of a package's instances in a pass, for a camera to pass over those it does not
    /// see; empty when the pass has no box.
    std::span<const Platform::Bounds> BoundsOf(const InstancingPackage& package,
                                               const QM_AnimationSystem::InstanceData& data,
                                               size_t pass) const;

    Prototype m_prototype;
    bool m_isStatic;
    bool m_useInstancing;
    DrawnBounds m_drawnBounds;
    mutable std::vector<Platform::Bounds> m_instanceBounds;
};

}  // namespace QM_AnimationSystem

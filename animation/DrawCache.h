#pragma once

#include <span>

#include "animation/InstancingPackage.h"
#include "platform/render/Graphics.h"

namespace QM_AnimationSystem {

/// Batches the instances that share a mesh and materials. It is filled and drawn once a frame, and
/// keeps as many packages as its busiest frame needed.
///
/// `Arrays` holds what the shader gets for one package, and is made from the package size.
template <typename Arrays>
class DrawCache {
public:
    virtual ~DrawCache() = default;

    const std::vector<InstancingPackage>& PackageList() const { return m_packages; }

    /// One entry a package. Beyond a package's count its arrays are stale.
    const std::vector<Arrays>& InstanceData() const { return m_instanceData; }

    /// Queues the draws of all that was packed, and starts over.
    void Render() {
        for (size_t i = 0; i < m_packages.size() && m_packages[i].InstancingCount > 0; ++i) {
            DrawPackage(m_packages[i], m_instanceData[i]);
            m_packages[i].InstancingCount = 0;
        }
        m_runtimePackageIndex = 0;
    }

protected:
    struct Slot {
        Arrays& Data;
        int Index;
    };

    explicit DrawCache(int packageSize) : m_packageSize(packageSize) {}

    /// The place of one more instance; good until the next call.
    Slot NextSlot() {
        if (m_packages[m_runtimePackageIndex].InstancingCount == m_packageSize &&
            ++m_runtimePackageIndex == m_packages.size()) {
            AddPackage();
        }
        return {m_instanceData[m_runtimePackageIndex],
                m_packages[m_runtimePackageIndex].InstancingCount++};
    }

    /// The constructor of a cache adds the first.
    void AddPackage() {
        m_packages.push_back(CreatePackage());
        m_packages.back().Size = m_packageSize;
        m_instanceData.emplace_back(m_packageSize);
    }

    static std::span<const Matrix4> PackedMatrices(const InstancingPackage& package,
                                                   const Arrays& data) {
        return std::span(data.WorldMatrix).first(package.InstancingCount);
    }

    /// One draw call for all that the package holds, with the material of `pass`.
    /// `instanceBounds`, when given, has a box for each instance packed.
    static void DrawInstanced(const std::shared_ptr<Mesh>& mesh, const InstancingPackage& package,
                              const Arrays& data, size_t pass, int layer,
                              std::span<const Platform::Bounds> instanceBounds = {}) {
        Platform::Graphics::DrawMeshInstanced(mesh, PackedMatrices(package, data),
                                              package.Material[pass], layer, &package.PropertyBlock,
                                              0, instanceBounds);
    }

    virtual InstancingPackage CreatePackage() const = 0;
    virtual void DrawPackage(InstancingPackage& package, const Arrays& data) const = 0;

private:
    std::vector<InstancingPackage> m_packages;
    std::vector<Arrays> m_instanceData;
    size_t m_runtimePackageIndex = 0;
    int m_packageSize;
};

}  // namespace QM_AnimationSystem

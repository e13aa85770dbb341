#pragma once

#include "animation/DrawCache.h"
#include "animation/effects/Sheets.h"
#include "platform/render/Mesh.h"

namespace QM_AnimationSystem {

/// The draw cache of quads that show frames of one sheet, such as flipbooks and beams. Without
/// instancing, all quads of a package are one master mesh, which the shader spreads out by the
/// quads' numbers.
template <typename Arrays>
class SheetCache : public DrawCache<Arrays> {
public:
    const Material& SourceMaterial() const { return *m_sourceMaterial; }

protected:
    /// With a master mesh it draws that; without one, instanced quads. The derived class adds the
    /// first package, so that its own `CreatePackage` makes it.
    SheetCache(std::shared_ptr<Material> source, int packageSize, std::shared_ptr<Mesh> masterMesh)
        : DrawCache<Arrays>(packageSize),
          m_sourceMaterial(std::move(source)),
          m_masterMesh(std::move(masterMesh)),
          m_isStatic(Sheets::IsStillImage(*m_sourceMaterial)) {
        Sheets::PrepareSource(*m_sourceMaterial, UsesInstancing());
    }

    bool UsesInstancing() const { return !m_masterMesh; }

    /// Whether the sheet has a single frame.
    bool IsStatic() const { return m_isStatic; }

    InstancingPackage CreatePackage() const override {
        return Sheets::CreatePackage(*m_sourceMaterial, UsesInstancing());
    }

    /// Queues the package's quads with its property block; the master mesh at `masterMatrix`.
    void DrawQuads(InstancingPackage& package, const Arrays& data,
                   const Matrix4& masterMatrix) const {
        if (UsesInstancing()) {
            DrawCache<Arrays>::DrawInstanced(Mesh::Quad(), package, data, 0, Sheets::Layer);
        } else {
            Sheets::DrawMasterMesh(m_masterMesh, masterMatrix, package);
        }
    }

private:
    std::shared_ptr<Material> m_sourceMaterial;
    std::shared_ptr<Mesh> m_masterMesh;
    bool m_isStatic;
};

}  // namespace QM_AnimationSystem

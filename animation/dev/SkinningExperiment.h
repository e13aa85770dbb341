#pragma once

#include "animation/dev/AnimationData.h"
#include "animation/dev/MasterMesh.h"
#include "platform/scene/SceneObject.h"

namespace QM_AnimationSystem {

/// Shows many copies of a skinned mesh in one draw, by handing the shader an array of vectors
/// every frame. What is in the array is each experiment's own affair.
class SkinningExperiment : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<SkinningExperiment>& table);

    std::shared_ptr<Mesh> SourceMesh;
    /// The rows of the matrix of each bone at rest, which mesh files do not carry. Only logged.
    std::vector<std::vector<Vector4>> BindPoses;

    /// Without one, the copies are drawn plainly with "Unlit/SkinnedMeshUnlit".
    std::shared_ptr<Material> SourceMaterial;
    std::shared_ptr<AnimationData> Animation;

protected:
    explicit SkinningExperiment(const MasterMesh& layout) : m_layout(layout) {}

    void OnStart() override;
    void OnUpdate() override;

    /// Clips repeat every second, whatever their length.
    static int FrameAt(float timeOffset);

    virtual void Prepare(Material&) {}
    virtual void FillArray(std::vector<Vector4>& rows) const = 0;

private:
    MasterMesh m_layout;
    std::shared_ptr<Material> m_material;
    std::vector<Vector4> m_rows;
};

}  // namespace QM_AnimationSystem

/*
 * Sets up one master mesh and its material, then refreshes the shader's array each frame. OnStart
 * builds the mesh from the layout, lets the derived class add to the material through Prepare, and
 * hands both to the renderer. OnUpdate has FillArray write the rows. A set m_material is the sign
 * that the start got that far.
 */
#include "animation/dev/SkinningExperiment.h"

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace QM_AnimationSystem {
namespace {

// Gathers the rows first, so that a matrix makes one log entry.
void LogMatrix(const std::vector<Vector4>& rows) {
    std::string text;
    for (const Vector4& row : rows) {
        text += fmt::format("{:.5f}\t{:.5f}\t{:.5f}\t{:.5f}\n", row.x, row.y, row.z, row.w);
    }
    Log::Info(text);
}

}  // namespace

void SkinningExperiment::Describe(Platform::FieldTable<SkinningExperiment>& table) {
    table.Field("SourceMesh", &SkinningExperiment::SourceMesh)
        .Field("BindPoses", &SkinningExperiment::BindPoses)
        .Field("SourceMaterial", &SkinningExperiment::SourceMaterial)
        .Field("Animation", &SkinningExperiment::Animation);
}

void SkinningExperiment::OnStart() {
    if (!SourceMesh || !Animation) {
        Log::Error("The skinning experiment on {} needs a SourceMesh and an Animation.",
                   Owner().Path());
        return;
    }
    for (const std::vector<Vector4>& pose : BindPoses) {
        LogMatrix(pose);
    }
    const auto master = std::make_shared<Mesh>(m_layout.Build(SourceMesh->Data()));
    // The shader puts the copies anywhere, so the vertices say nothing about where they are seen.
    master->SetLocalBounds(Platform::Bounds::FromCenter(Vector3(0), Vector3(10000)));

    // Works on a copy, so that the settings below do not reach other users of SourceMaterial.
    m_material =
        SourceMaterial ? SourceMaterial->Copy() : Material::Create("Unlit/SkinnedMeshUnlit");
    m_layout.Prepare(*m_material, Animation->boneCount);
    // Comes after the layout's settings, so a derived class can still replace them.
    Prepare(*m_material);

    auto& renderer = Owner().GetOrAddComponent<Platform::MeshRenderer>();
    renderer.SetSharedMesh(master);
    renderer.SetSharedMaterial(m_material);
}

void SkinningExperiment::OnUpdate() {
    // Still null when OnStart gave up for want of a mesh or an animation.
    if (m_material) {
        m_rows.clear();
        FillArray(m_rows);
        m_material->SetVectorArray("_ArrayTrans", m_rows);
    }
}

int SkinningExperiment::FrameAt(float timeOffset) {
    const double time = Platform::Time::Now() + timeOffset;
    // Only the fraction of the second counts: at 12.5 s it is 0.5, which gives frame 15 of 30. It
    // stays below 1, so the result stays below FramesPerSecond.
    return static_cast<int>((time - std::floor(time)) * AnimationData::FramesPerSecond);
}

}  // namespace QM_AnimationSystem

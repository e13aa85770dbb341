/*
 * Steps a squad's members through their baked clips and hands the resulting poses to the shader.
 * OnUpdate moves the frame numbers on at a fixed rate and refits the mesh bounds; OnLateUpdate
 * turns the slots into rows for "_ArrayTrans". Both work on m_members, which Add fills. Init has
 * to come before the first Add, because the stepping uses the mesh and the animation unchecked.
 */
#include "animation/dev/GPU_Animator.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace GPU_Animation {

using QM_AnimationSystem::EntryAt;

void GPU_Animator::Init(std::shared_ptr<Platform::Mesh> mesh,
                        std::shared_ptr<Platform::Material> material,
                        std::shared_ptr<const AnimationData> animation) {
    m_mesh = std::move(mesh);
    m_material = std::move(material);
    m_animation = std::move(animation);
    auto& renderer = Owner().GetOrAddComponent<Platform::MeshRenderer>();
    renderer.SetSharedMesh(m_mesh);
    renderer.SetSharedMaterial(m_material);
}

int GPU_Animator::MemberCount() const {
    return static_cast<int>(std::ranges::count(m_members, true, &UnitAnimInfo::u_isActive));
}

int GPU_Animator::Add(const UnitAnimInfo& member) {
    // With no free slot this becomes MaxUnits, and Member throws out_of_range before anything is
    // written.
    const auto slot = static_cast<int>(
        std::ranges::find(m_members, false, &UnitAnimInfo::u_isActive) - m_members.begin());
    UnitAnimInfo& added = Member(slot) = member;
    // Set after the copy, which brought the caller's own slot number and flag along.
    added.u_id_inAnimator = slot;
    added.u_isActive = true;
    m_emptyFrames = 0;
    return slot;
}

void GPU_Animator::OnUpdate() {
    constexpr float StepSeconds = 1.0f / AnimationData::FramesPerSecond;
    if (MemberCount() == 0) {
        ++m_emptyFrames;
        return;
    }
    m_sinceStep += Platform::Time::DeltaTime();
    if (m_sinceStep < StepSeconds) {
        return;
    }
    // Keeps only the remainder, so a slow frame moves members on once: after 0.08 s they advance
    // one frame, not two, and about 0.013 s is carried over.
    m_sinceStep = std::fmod(m_sinceStep, StepSeconds);
    FitBounds();
    for (UnitAnimInfo& member : m_members) {
        if (member.u_isActive) {
            AdvanceFrame(member);
        }
    }
}

void GPU_Animator::FitBounds() {
    constexpr float Margin = 2;
    const Vector3& first = m_members.front().worldLocation;
    Platform::Bounds bounds{first, first};
    for (const UnitAnimInfo& member : m_members) {
        bounds.Encapsulate(member.worldLocation);
    }
    // The margin is added in world units, before the change into the object's space that mesh
    // bounds are kept in.
    m_mesh->SetLocalBounds(bounds.Grown(Margin).Transformed(GetTransform().WorldToLocal()));
}

void GPU_Animator::AdvanceFrame(UnitAnimInfo& member) const {
    const AnimationData::ClipData* clip = EntryAt(m_animation->clipList, member.curr_animclip);
    // With 30 frames, 28 becomes 29 and stays; 29 becomes 30 and goes on below, to 0 or back to
    // 29.
    if (!clip || ++member.current_animframe < clip->frameCount) {
        return;
    }
    const std::vector<bool>& loops = m_animation->clipIsLooping;
    const bool isLooping = member.curr_animclip < std::ssize(loops) && loops[member.curr_animclip];
    member.current_animframe = isLooping ? 0 : clip->frameCount - 1;
}

void GPU_Animator::OnLateUpdate() {
    if (!m_animation) {
        return;
    }
    m_rows.clear();
    // Empty slots add their rows too, so that those of later slots keep their place in the array.
    for (const UnitAnimInfo& member : m_members) {
        const size_t first = m_rows.size();
        m_animation->AppendBoneRows(member.curr_animclip, member.current_animframe, m_rows);
        AnimationData::AppendRows(
            Platform::Compose(member.worldLocation, member.worldRotation, Vector3(1)), m_rows);
        if (!member.u_isActive) {
            // Zeros shrink its copy of the mesh to a point.
            std::fill(m_rows.begin() + first, m_rows.end(), Platform::Vector4(0));
        }
    }
    m_material->SetVectorArray("_ArrayTrans", m_rows);
}

}  // namespace GPU_Animation

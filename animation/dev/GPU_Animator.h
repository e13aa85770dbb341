#pragma once

#include <array>

#include "animation/dev/AnimationData.h"
#include "platform/scene/SceneObject.h"

namespace GPU_Animation {

using Platform::Quaternion;
using Platform::Vector3;
using QM_AnimationSystem::AnimationData;

/// One member of a squad.
struct UnitAnimInfo {
    int u_type_id = 0;
    int u_global_id = 0;
    int u_animatorId = 0;
    int u_id_inAnimator = 0;
    bool u_isActive = false;
    int curr_animclip = 0;
    int current_animframe = 0;
    Vector3 worldLocation{0};
    Quaternion worldRotation = Platform::IdentityRotation;
};

/// A squad: up to five units of one type, drawn as one master mesh and stepped together thirty
/// times a second.
class GPU_Animator final : public Platform::Component {
public:
    static constexpr int MaxUnits = 5;

    /// Mesh and material must be the squad's own.
    void Init(std::shared_ptr<Platform::Mesh> mesh, std::shared_ptr<Platform::Material> material,
              std::shared_ptr<const AnimationData> animation);

    int MemberCount() const;

    /// Frames since it last had a member.
    int EmptyFrames() const { return m_emptyFrames; }

    /// Returns the slot that the member got. There must be a free one.
    int Add(const UnitAnimInfo& member);
    UnitAnimInfo& Member(int slot) { return m_members.at(slot); }

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void FitBounds();
    void AdvanceFrame(UnitAnimInfo& member) const;

    std::array<UnitAnimInfo, MaxUnits> m_members;
    std::shared_ptr<Platform::Mesh> m_mesh;
    std::shared_ptr<Platform::Material> m_material;
    std::shared_ptr<const AnimationData> m_animation;
    std::vector<Platform::Vector4> m_rows;
    float m_sinceStep = 0;
    int m_emptyFrames = 0;
};

}  // namespace GPU_Animation

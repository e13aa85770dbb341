#pragma once

#include "animation/dev/GPU_Animator.h"
#include "platform/render/MeshData.h"

namespace GPU_Animation {

/// Where the unit with a global id lives.
struct UnitAnimatorInfo {
    int u_type_id = 0;
    int u_animator_id = 0;
    int u_id_inAnimator = 0;
};

/// Shows animated units in squads of five, which needs neither instancing nor a bone texture.
/// Global ids count from 0; one that is not live is ignored.
class GPU_AnimationManager final : public Platform::Component {
public:
    static void Describe(Platform::FieldTable<GPU_AnimationManager>& table);

    /// The global id, or -1 for a type that lacks its mesh, material or animation.
    int SpawnNewUnit(int type_id, int clip_id, const Vector3& position, const Quaternion& rotation);
    void UpdateUnitTransform(int global_id, const Vector3& position, const Quaternion& rotation);

    /// Jumps to the clip's first frame.
    void PlayClip(int global_id, int clipId);
    void RemoveUnit(int global_id);

    /// Positions given from now on count from the parent's.
    void SetParent(Platform::Transform* transform) { m_parent = transform; }

    /// The ids handed out, also those of removed units.
    int unitCount() const { return static_cast<int>(m_units.size()); }

    // By type id; read when the component wakes.
    std::vector<std::shared_ptr<Platform::Mesh>> SourceMeshes;
    std::vector<std::shared_ptr<Platform::Material>> Materials;
    std::vector<std::shared_ptr<AnimationData>> Animations;

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    struct UnitType {
        Platform::MeshData MasterMesh;
        /// A destroyed squad leaves a null, so that the others keep their numbers.
        std::vector<Platform::Handle<GPU_Animator>> Squads = {};
    };

    bool IsComplete(int typeId) const;
    int SquadWithRoom(int typeId);
    GPU_Animator* SquadOf(const UnitAnimatorInfo& unit) const;
    UnitAnimInfo* FindMember(int globalId) const;
    Vector3 FromParent(const Vector3& position) const;

    std::vector<UnitType> m_types;
    /// By global id.
    std::vector<UnitAnimatorInfo> m_units;
    /// Squads that have lost a member, and may be empty.
    std::vector<Platform::Handle<GPU_Animator>> m_watchList;
    Platform::Handle<Platform::Transform> m_parent;
};

}  // namespace GPU_Animation

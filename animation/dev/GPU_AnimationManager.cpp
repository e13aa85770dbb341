/*
 * Spawns units into squads that are drawn as one mesh, and finds them again by global id. A global
 * id is an index into m_units, whose entry leads to a type, a squad and a slot; none of these
 * lists shrinks, so stored numbers stay valid. Changes are written straight into the squad's
 * member. Removal only marks the member, and OnUpdate later destroys squads that have stayed
 * empty.
 */
#include "animation/dev/GPU_AnimationManager.h"

#include "animation/dev/MasterMesh.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace GPU_Animation {
namespace {

using QM_AnimationSystem::EntryAt;

constexpr QM_AnimationSystem::MasterMesh SquadLayout{
    .SubCount = GPU_Animator::MaxUnits, .VertLimit = 1024, .RedStep = 0.25f};

/// An empty squad is kept this long, in case more of its type come.
constexpr int MaxEmptyFrames = 999;

}  // namespace

void GPU_AnimationManager::Describe(Platform::FieldTable<GPU_AnimationManager>& table) {
    table.Field("SourceMeshes", &GPU_AnimationManager::SourceMeshes)
        .Field("Materials", &GPU_AnimationManager::Materials)
        .Field("Animations", &GPU_AnimationManager::Animations);
}

void GPU_AnimationManager::OnWake() {
    for (const std::shared_ptr<Platform::Mesh>& source : SourceMeshes) {
        // A missing mesh still gets an entry, so that the index remains the type id.
        m_types.push_back({source ? SquadLayout.Build(source->Data()) : Platform::MeshData()});
    }
}

// Types are counted as they were at waking: a mesh added to SourceMeshes later has no entry in
// m_types and cannot be spawned.
bool GPU_AnimationManager::IsComplete(int typeId) const {
    const auto has = [&](const auto& assets) { return EntryAt(assets, typeId) && assets[typeId]; };
    return EntryAt(m_types, typeId) && has(SourceMeshes) && has(Materials) && has(Animations);
}

int GPU_AnimationManager::SpawnNewUnit(int type_id, int clip_id, const Vector3& position,
                                       const Quaternion& rotation) {
    if (!IsComplete(type_id)) {
        return QM_AnimationSystem::NoId;
    }
    // Taken before the unit is added, so it equals the index that push_back fills below. A refused
    // spawn uses up no id.
    const int globalId = unitCount();
    const int squad = SquadWithRoom(type_id);
    const int slot = m_types[type_id].Squads[squad]->Add({.u_type_id = type_id,
                                                          .u_global_id = globalId,
                                                          .u_animatorId = squad,
                                                          .curr_animclip = clip_id,
                                                          .worldLocation = FromParent(position),
                                                          .worldRotation = rotation});
    m_units.push_back({type_id, squad, slot});
    return globalId;
}

// Takes the first living squad with a free place, otherwise makes one at the end. Nulls left by
// destroyed squads are passed over and not refilled: with a null at 0 and a full squad at 1, the
// new one gets number 2.
int GPU_AnimationManager::SquadWithRoom(int typeId) {
    UnitType& type = m_types[typeId];
    const int count = static_cast<int>(type.Squads.size());
    for (int i = 0; i < count; ++i) {
        if (type.Squads[i] && type.Squads[i]->MemberCount() < GPU_Animator::MaxUnits) {
            return i;
        }
    }
    // The copy is prepared for this squad, and the type's material is left as the source for later
    // ones.
    const std::shared_ptr<Platform::Material> material = Materials[typeId]->Copy();
    SquadLayout.Prepare(*material, Animations[typeId]->boneCount);
    auto& squad = Platform::SceneObject::Create(fmt::format("Unit {0} SquadAnimator", typeId),
                                                &GetTransform())
                      .AddComponent<GPU_Animator>();
    squad.Init(std::make_shared<Platform::Mesh>(type.MasterMesh), material, Animations[typeId]);
    type.Squads.emplace_back(squad);
    return count;
}

void GPU_AnimationManager::UpdateUnitTransform(int global_id, const Vector3& position,
                                               const Quaternion& rotation) {
    if (UnitAnimInfo* member = FindMember(global_id)) {
        member->worldLocation = FromParent(position);
        member->worldRotation = rotation;
    }
}

void GPU_AnimationManager::PlayClip(int global_id, int clipId) {
    if (UnitAnimInfo* member = FindMember(global_id)) {
        member->curr_animclip = clipId;
        member->current_animframe = 0;
    }
}

void GPU_AnimationManager::RemoveUnit(int global_id) {
    if (UnitAnimInfo* member = FindMember(global_id)) {
        member->u_isActive = false;
        // A squad that loses two members is listed twice. That does no harm, as its second handle
        // is null once the squad is destroyed.
        m_watchList.emplace_back(SquadOf(m_units[global_id]));
    }
}

void GPU_AnimationManager::OnUpdate() {
    for (GPU_Animator* squad : m_watchList) {
        if (squad && squad->EmptyFrames() > MaxEmptyFrames) {
            // At once, so that no spawn later in this frame joins it.
            Platform::DestroyNow(squad->Owner());
        }
    }
    // Empty squads stay listed until their time is up. One that has members again leaves the list,
    // and its next removal puts it back.
    std::erase_if(m_watchList,
                  [](const GPU_Animator* squad) { return !squad || squad->MemberCount() > 0; });
}

GPU_Animator* GPU_AnimationManager::SquadOf(const UnitAnimatorInfo& unit) const {
    // Null once the squad has been destroyed, so callers must check.
    return m_types[unit.u_type_id].Squads[unit.u_animator_id];
}

UnitAnimInfo* GPU_AnimationManager::FindMember(int globalId) const {
    const UnitAnimatorInfo* unit = EntryAt(m_units, globalId);
    GPU_Animator* squad = unit ? SquadOf(*unit) : nullptr;
    if (!squad) {
        return nullptr;
    }
    // The slot of a removed unit may have gone to another since.
    UnitAnimInfo& member = squad->Member(unit->u_id_inAnimator);
    // If unit 3 was removed and unit 8 took its slot, asking for 3 finds the id 8 and gives null,
    // so that a late call cannot move the wrong unit.
    return member.u_isActive && member.u_global_id == globalId ? &member : nullptr;
}

// Adds only the parent's position at the time of the call. Its rotation and scale do not count,
// and units do not follow when it moves later.
Vector3 GPU_AnimationManager::FromParent(const Vector3& position) const {
    return m_parent ? m_parent->Position() + position : position;
}

}  // namespace GPU_Animation
